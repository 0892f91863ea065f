#pragma once

#include <optional>
#include <string>

#include "engine/core/ClassWide.h"
#include "engine/core/Event.h"
#include "game/ads/AdEnums.h"
#include "sdk/admob/AdmobTypes.h"
#include "sdk/levelplay/LevelPlayTypes.h"

namespace Vantorel {

// The ads manager's callback lists, which the rest of the game listens to as
// AdsManager::OnBannerLoaded and so on. Most relay the adapter's own lists (the relay is in
// AdsManagerRelay.cpp); the last five are raised by the manager alone.
class AdsManagerEvents {
public:
    // Callback lists (class-wide: a new app starts with none; use ->), relayed from the
    // adapter's lists.
    static inline engine::ClassWide<engine::Event<>> OnSDKInitialized{};
    static inline engine::ClassWide<engine::Event<const std::string&, AdLogContext>> OnLogSent{};
    static inline engine::ClassWide<engine::Event<const sdk::admob::AdValue&, const std::string&>> OnPaidEvent_Admob{};
    static inline engine::ClassWide<engine::Event<const sdk::levelplay::ImpressionData&>> OnPaidEvent_LevelPlay{};
    static inline engine::ClassWide<engine::Event<>> OnBannerLoaded{};
    static inline engine::ClassWide<engine::Event<>> OnBannerFailedToLoad{};
    static inline engine::ClassWide<engine::Event<>> OnBannerShown{};
    static inline engine::ClassWide<engine::Event<>> OnBannerClicked{};
    static inline engine::ClassWide<engine::Event<>> OnInterstitialLoaded{};
    static inline engine::ClassWide<engine::Event<>> OnInterstitialClosed{};
    static inline engine::ClassWide<engine::Event<>> OnInterstitialClicked{};
    static inline engine::ClassWide<engine::Event<>> OnRewardEarned{};
    static inline engine::ClassWide<engine::Event<>> OnRewardedLoaded{};
    static inline engine::ClassWide<engine::Event<>> OnRewardedClicked{};
    static inline engine::ClassWide<engine::Event<>> OnRewardedInterstitialLoaded{};
    static inline engine::ClassWide<engine::Event<>> OnRewardedInterstitialClicked{};
    static inline engine::ClassWide<engine::Event<>> OnAppOpenAdLoaded{};
    static inline engine::ClassWide<engine::Event<>> OnAppOpenAdClosed{};
    static inline engine::ClassWide<engine::Event<>> OnAppOpenAdClicked{};
    static inline engine::ClassWide<engine::Event<AdFormat, bool>> OnAdStateChanged{};
    // Raised by the manager alone.
    static inline engine::ClassWide<engine::Event<>> OnConsentProcessCompleted{};
    static inline engine::ClassWide<engine::Event<>> OnConsentFormModificationEnabled{};
    static inline engine::ClassWide<engine::Event<Region>> OnRegionDetected{};
    static inline engine::ClassWide<engine::Event<std::optional<AdNetwork>>> OnAdNetworkSelected{};
    static inline engine::ClassWide<engine::Event<std::optional<AdPhase>>> OnAdPhaseChanged{};

protected:
    AdsManagerEvents() = default;
};

}  // namespace Vantorel
