#pragma once

#include "app/Options.h"

namespace app {

// The game in a window: SDL2 drawing, mouse and touch, sound. Returns the exit code.
int RunDesktop(Options& options);

}  // namespace app
