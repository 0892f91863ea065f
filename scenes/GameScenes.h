#pragma once

#include <string>
#include <vector>

#include "engine/app/App.h"

namespace scenes {

// What the scene set-ups take from the command line.
struct GameConfig {
    std::string review = "silent";       // outcome of the in-app review stand-in
    std::vector<std::string> adsConfig;  // --ads-config NAME=VALUE changes of the ads manager
    bool consentWindow = false;          // a required consent form waits for the player (desktop)
    bool parentalGate = true;            // off: every way out of the game opens at once (tests)
};

// Registers every scene of the game and its templates.
void RegisterAll(engine::App& app, const GameConfig& config);
// The scene the app opens on.
const char* FirstScene();

}  // namespace scenes
