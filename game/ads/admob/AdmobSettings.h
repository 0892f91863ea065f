#pragma once

#include <cstdint>
#include <string>

#include "game/ads/PhasesAdId.h"

namespace Vantorel {

// The AdMob settings the ads manager holds for the adapter, apart from the adapter itself so
// that the manager's header does not pull in the network's SDK. The adapter names them
// AdmobAdsSystem::BannerSize, ::PlacementIds and ::PlacementIds_iOS.
enum class AdmobBannerSizeSetting : std::int32_t { STANDARD = 0, ADAPTIVE = 1 };

// The AdMob ad-unit ids of one platform.
struct AdmobPlacementIds {
    PhasesAdId m_banner;
    PhasesAdId m_interstitial;
    std::string m_rewarded;
    std::string m_rewardedInterstitial;
    std::string m_appOpenAd;
};
struct AdmobPlacementIds_iOS {
    PhasesAdId_iOS m_banner;
    PhasesAdId_iOS m_interstitial;
    std::string m_rewarded;
    std::string m_rewardedInterstitial;
    std::string m_appOpenAd;
};

}  // namespace Vantorel
