#pragma once

#include "app/Options.h"

namespace app {

// What RunDesktop returns when no window could be opened (no display, no renderer): it has
// said so in one line, nothing of the game has run, and the headless runner may take over.
inline constexpr int kNoWindow = 3;

// The game in a window: SDL2 drawing, mouse and touch, sound. Returns the exit code.
int RunDesktop(Options& options);

}  // namespace app
