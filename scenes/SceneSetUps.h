#pragma once

#include "engine/app/App.h"
#include "scenes/GameScenes.h"

namespace scenes {

// The brand splash "Splash", the persistent managers' template "Managers" (game manager,
// audio, ads, settings and rate windows) and the clips.
void RegisterShell(engine::App& app, const GameConfig& config);
// The puzzle scene "Word_Search" and its templates.
void RegisterWordSearch(engine::App& app);

}  // namespace scenes
