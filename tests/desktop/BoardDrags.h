#pragma once

#include "engine/app/App.h"
#include "engine/core/Object.h"
#include "game/puzzle/WordController.h"

namespace desktoptest {

// Where a board's cell is on the screen.
inline engine::Vec2 CellOnScreen(engine::App& app, const engine::Object& cell) {
    const engine::Vec3 at = cell.WorldPosition();
    return app.CanvasToScreen({at.x, at.y});
}

// Finds every word of the board but the last by dragging over its letters, then steps until
// the cells' "pop" has ended; returns how many words were dragged.
inline int FindAllButOne(engine::App& app) {
    engine::Object* root = app.Scenes().FindActive("WordSearch");
    auto* words = root ? root->GetComponent<WordController>() : nullptr;
    if (!words) return 0;
    int found = 0;
    for (std::size_t w = 0; w + 1 < words->words.size(); ++w) {
        const auto& letters = words->words[w].Letters;
        if (letters.empty() || !letters.front().Get()) continue;
        app.Input().PointerDown(CellOnScreen(app, *letters.front().Get()));
        app.Step();
        for (const auto& letter : letters)
            if (engine::Object* cell = letter.Get()) {
                app.Input().PointerMove(CellOnScreen(app, *cell));
                app.Step();
            }
        app.Input().PointerUp(CellOnScreen(app, *letters.back().Get()));
        app.Step();
        ++found;
    }
    for (int i = 0; i < 120; ++i) app.Step();
    return found;
}

}  // namespace desktoptest
