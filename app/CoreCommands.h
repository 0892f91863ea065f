#pragma once

#include "engine/app/App.h"

namespace app {

class HeadlessRunner;

// The headless runner's commands for any scene: frames and time, objects and their labels
// and buttons, the pointer, the preference store, application notifications, help and quit
// (their forms are in the --help text).
void AddCoreCommands(HeadlessRunner& runner, engine::App& app);

}  // namespace app
