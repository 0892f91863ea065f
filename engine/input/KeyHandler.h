#pragma once

#include <string>

namespace engine {

// A keyboard stop that is more than a button (the puzzle's board): while it has the focus it
// hears the keys the focus ring does not use itself ("Up", "Down", "Left", "Right", "Space",
// "Enter", ...), and is told when it gains and loses the focus.
class KeyHandler {
public:
    virtual ~KeyHandler() = default;
    // True when the key was used.
    virtual bool OnKey(const std::string& key) = 0;
    virtual void OnFocusChanged(bool focused) = 0;
};

}  // namespace engine
