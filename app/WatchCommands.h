#pragma once

#include <string>

#include "app/HeadlessRunner.h"
#include "engine/app/App.h"

namespace app {

// The runner's commands of the stall watch and the ad-revenue records:
//   stall S    blocks the main thread for S seconds of real time, busy, then finishes a
//              frame (as a hung frame would)
//   revenue    every ad-revenue record the attribution stand-in received since the last
//              revenue: the ad platform, the currency and the revenue, then name=value for
//              each further field that was set
void AddWatchCommands(HeadlessRunner& runner, engine::App& app);

// The desktop's ad-revenue log: "ad_revenue.jsonl" next to the analytics log (`analyticsLog`,
// or the user's data folder when it is empty).
std::string RevenueLogPath(const std::string& analyticsLog);

}  // namespace app
