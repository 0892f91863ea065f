#pragma once

#include <functional>

#include "engine/app/App.h"
#include "engine/core/Ref.h"

class SoupGenerator;

namespace app {

// For scripted checks of the desktop game: once a new board takes input, logs its size, its
// letters row by row, each word with its cells and their centres in window points, and the
// centre of every button on screen. Reads the puzzle's objects ("WordSearch", the "x-y"
// cells and their "Text" labels); nothing is changed.
//   Board 9x9 ready
//   Board row 0: A B C ...
//   Board word GATO: 0-0@81,200 0-1@141,200 ...
//   Board button Size6x6 at 120,1700
// and, whenever a hint's mark appears on a letter of that board:
//   Hint on 3-4 at 201,380
class DesktopBoardReport {
public:
    // `toWindow` turns a screen pixel into a window point.
    explicit DesktopBoardReport(std::function<engine::Vec2(engine::Vec2)> toWindow) : toWindow_(std::move(toWindow)) {}
    // Checks after every frame whether a board is ready that was not reported yet.
    void AfterFrame(engine::App& app);

private:
    std::string At(engine::App& app, const engine::Object& object) const;
    void ReportHint(engine::App& app, const SoupGenerator& generator);

    std::function<engine::Vec2(engine::Vec2)> toWindow_;
    engine::Ref<engine::Object> reported_;
    engine::Ref<engine::Object> hinted_;
};

}  // namespace app
