#pragma once

#include "app/HeadlessRunner.h"
#include "engine/app/App.h"

namespace app {

// The puzzle's commands of the headless runner:
//   board              the letters, one row a line (row x from the top), separated by spaces
//   words              the word list in order, " (found)" after each struck-through entry
//   drag X0 Y0 X1 Y1   a drag through the pointer events from cell X0-Y0 to cell X1-Y1
//   cellpos X Y        the screen pixel of the centre of cell X-Y
void AddPuzzleCommands(HeadlessRunner& runner, engine::App& app);

}  // namespace app
