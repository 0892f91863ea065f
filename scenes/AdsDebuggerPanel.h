#pragma once

#include "engine/app/App.h"

namespace scenes {

// The template "AdsManagerDebugger": the ads log over the top of the game, in the colours
// of its lines, with the buttons that force a low-memory report and an ANR, show, hide and
// destroy the banner, and clear the log.
void RegisterAdsDebugger(engine::App& app);

}  // namespace scenes
