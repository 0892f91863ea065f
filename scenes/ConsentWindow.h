#pragma once

#include "engine/core/Object.h"

namespace scenes {

// "ConsentForm": the consent module's form as a modal window in the game's look, above every
// other layer, with its two choices. Built hidden as a child of `parent`; when `present` is
// set it becomes the module's form presenter, so that a required form waits for the player.
engine::Object* BuildConsentWindow(engine::Object& parent, bool present);

}  // namespace scenes
