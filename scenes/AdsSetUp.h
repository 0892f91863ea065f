#pragma once

#include <string>
#include <vector>

#include "game/ads/AdsManager.h"

namespace scenes {

// The shipped configuration of the ads manager: banners, interstitials, rewarded and
// app-open ads (no rewarded interstitial: nothing in the game asks for one), real ids of the
// simulated networks, ANR detection on, ads tagged as child-directed.
void ConfigureAds(Vantorel::AdsManager& ads);

// Changes one setting for a run: "NAME=VALUE", NAME a configuration field without its m_
// (forceDebugRegion=true, debugRegion=RUSSIA, appOpenAdFrequency=1...). An unknown name or a
// bad value is an error line (once a run) and leaves the setting as it was; false then.
bool ApplyAdsSetting(Vantorel::AdsManager& ads, const std::string& nameValue);
void ApplyAdsSettings(Vantorel::AdsManager& ads, const std::vector<std::string>& nameValues);

}  // namespace scenes
