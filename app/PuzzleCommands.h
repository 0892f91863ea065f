#pragma once

#include "app/HeadlessRunner.h"
#include "engine/app/App.h"

namespace app {

// The puzzle's commands of the headless runner:
//   board                     the letters, one row a line (row 0 at the top), separated by spaces
//   words                     the word list in order, " (found)" after each struck-through entry
//   drag ROW0 COL0 ROW1 COL1  a drag through the pointer events from one cell to another
//   tap ROW COL               a press and release on the centre of a cell, a frame each
//   marks                     every cell that shows a mark, with its marks ("2-5 HintMark")
//   key NAME                  a key of keyboard play (Escape closes the open window)
//   focused                   the object with the keyboard's focus, or none
//   cellpos ROW COL           the screen pixel of the centre of a cell
// A cell is given by its row (the line of "board") and then its column; the cell object of
// row R and column C is named "R-C".
void AddPuzzleCommands(HeadlessRunner& runner, engine::App& app);

}  // namespace app
