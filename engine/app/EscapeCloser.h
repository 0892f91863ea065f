#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

class App;

// What the Escape key (or the browser's back gesture) does in both frame loops: presses the
// close button of the first open window of `escapeCloses`, pairs of a window's name and its
// close button's name. The button is looked for inside the window first, then among the
// active objects.
class EscapeCloser {
public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // False when no window of the list is open or its button did not take the press.
    static bool CloseOpenWindow(App& app, const Pairs& escapeCloses);
};

}  // namespace engine
