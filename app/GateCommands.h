#pragma once

#include "app/HeadlessRunner.h"
#include "engine/app/App.h"

namespace app {

// The runner's commands of the parental gate:
//   gate         "open: QUESTION" while it asks, "shut: N s" while it waits after a wrong
//                answer, "closed" when it is not on screen
//   gate pass    types the right answer on its number pad and presses OK
//   gate fail    types a wrong answer and presses OK
//   gate close   presses its close button
void AddGateCommands(HeadlessRunner& runner, engine::App& app);

}  // namespace app
