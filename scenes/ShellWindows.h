#pragma once

#include "engine/core/Object.h"

class GameManager;
class RateFunctions;

// The windows of the persistent managers' object, built hidden as children of `parent`.
namespace scenes {

// "SettingsWindow" with its SettingsController and buttons.
engine::Object* BuildSettingsWindow(engine::Object& parent);
// "RateWindow", answered through the game manager.
engine::Object* BuildRateWindow(engine::Object& parent, GameManager& manager);
// "RatePrompt" with its RateFunctions and buttons.
RateFunctions* BuildRatePrompt(engine::Object& parent);

}  // namespace scenes
