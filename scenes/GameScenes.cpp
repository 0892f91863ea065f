/*
 * Passes registration on to the shell, puzzle and ads-debugger set-ups; only the shell takes the
 * configuration.
 */
#include "scenes/GameScenes.h"

#include "scenes/AdsDebuggerPanel.h"
#include "scenes/SceneSetUps.h"

namespace scenes {

void RegisterAll(engine::App& app, const GameConfig& config) {
    RegisterShell(app, config);
    RegisterWordSearch(app);
    RegisterAdsDebugger(app);
}

const char* FirstScene() { return "Splash"; }

}  // namespace scenes
