#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "game/puzzle/LetterGrid.h"
#include "game/puzzle/WordPlacement.h"

// The rules of a drag selection: cell names, snapping to a line, the selected cells and the
// cells in line with the start. Plain functions, so tests call them without a scene.
namespace puzzle {

// The position in a cell name "x-y" (two decimal numbers joined by "-"); none for any other
// name.
std::optional<CellPos> ParseCellName(std::string_view name);

// The step from the start towards the end: along a row, a column or an exact diagonal, and
// (0, 0) when the end is the start or lies on none of them.
DirectionStep GetDirection(int xStart, int yStart, int xEnd, int yEnd);

// The cells from `start` towards `end` on an n x n board: the run up to `end` when it is in
// line, else the start cell alone; never a cell outside the board.
std::vector<CellPos> SelectionCells(CellPos start, CellPos end, int side);

// A cell is in line with `origin` on its row, its column or one of its diagonals (the origin
// itself included).
bool IsInLine(CellPos origin, CellPos cell);

}  // namespace puzzle
