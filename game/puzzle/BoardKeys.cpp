/*
 * Moves a cursor over the letter cells by key and passes Space or Enter to the Drag of the cell
 * beneath. The position outlasts a loss of focus; only the cursor's display follows focused_.
 */
#include "game/puzzle/BoardKeys.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "game/puzzle/Drag.h"
#include "game/puzzle/SoupGenerator.h"

namespace {
engine::Object* CellAt(SoupGenerator* generator, int row, int column) {
    // Also covers a board not yet built, and a cursor left outside a board that has since become
    // smaller.
    if (!generator || row < 0 || column < 0 || row >= static_cast<int>(generator->soup.size())) return nullptr;
    const auto& cells = generator->soup[static_cast<std::size_t>(row)];
    return column < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(column)].Get() : nullptr;
}
}  // namespace

void BoardKeys::ShowCursor(bool shown) {
    if (engine::Object* cell = CellAt(soupGenerator.Get(), row_, column_))
        if (engine::Object* cursor = cell->FindChild("Cursor")) cursor->SetActive(shown);
}

void BoardKeys::OnFocusChanged(bool focused) {
    focused_ = focused;
    ShowCursor(focused);
}

bool BoardKeys::OnKey(const std::string& key) {
    SoupGenerator* generator = soupGenerator.Get();
    const int side = generator ? static_cast<int>(generator->soup.size()) : 0;
    // Returning false leaves the key unhandled while there is no board.
    if (side == 0) return false;
    if (key == "Space" || key == "Enter") {
        engine::Object* cell = CellAt(generator, row_, column_);
        Drag* drag = cell ? cell->GetComponent<Drag>() : nullptr;
        if (drag) drag->Select();
        return drag != nullptr;
    }
    int row = row_, column = column_;
    if (key == "Up") --row;
    else if (key == "Down") ++row;
    else if (key == "Left") --column;
    else if (key == "Right") ++column;
    else return false;
    // Must come before the move, since ShowCursor finds the cell through row_ and column_.
    ShowCursor(false);
    // At an edge the cursor stays put and the key still counts as handled.
    row_ = std::clamp(row, 0, side - 1);
    column_ = std::clamp(column, 0, side - 1);
    ShowCursor(focused_);
    return true;
}
