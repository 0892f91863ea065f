#pragma once

#include <string>
#include <utility>
#include <vector>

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

// Object names of the windows and of the buttons that close them.
inline constexpr const char* kSettingsWindow = "SettingsWindow";
inline constexpr const char* kSettingsClose = "CloseSettings";
inline constexpr const char* kRateWindow = "RateWindow";
inline constexpr const char* kRateWindowClose = "RateNo";
inline constexpr const char* kRatePrompt = "RatePrompt";
inline constexpr const char* kRatePromptClose = "CloseButton";

// Each window with the button that closes it, the topmost window first (the parental gate,
// then the prompt, are drawn above the others): what a desktop's Escape key presses.
std::vector<std::pair<std::string, std::string>> WindowCloseButtons();

}  // namespace scenes
