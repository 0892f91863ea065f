#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyHandler.h"

class SoupGenerator;

// The board as one keyboard stop: the arrow keys move a cursor over the letters (shown by the
// cell's "Cursor" child while the board has the focus), and Space or Enter taps the letter
// under it: the first marks it, the second selects the run from the mark, as two taps do.
class BoardKeys final : public engine::Behaviour, public engine::KeyHandler {
public:
    // Set up in the scene.
    engine::Ref<SoupGenerator> soupGenerator;

    bool OnKey(const std::string& key) override;
    void OnFocusChanged(bool focused) override;

    int CursorRow() const { return row_; }
    int CursorColumn() const { return column_; }

private:
    void ShowCursor(bool shown);

    int row_ = 0;
    int column_ = 0;
    bool focused_ = false;
};
