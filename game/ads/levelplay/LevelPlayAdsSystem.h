#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Event.h"
#include "game/ads/AdEnums.h"
#include "game/ads/IAdsSystem.h"
#include "sdk/levelplay/LevelPlayTypes.h"

namespace Vantorel {

// The adapter between the ads manager and the LevelPlay network: banner, interstitial and
// rewarded ads. The manager adds it beside itself on its object, subscribes to the
// class-wide lists below and calls Initialize once.
class LevelPlayAdsSystem final : public engine::Behaviour, public IAdsSystem {
public:
    // Class-wide callback lists (a new app starts with none; use ->).
    static inline engine::ClassWide<engine::Event<>> OnSDKInitialized{};
    static inline engine::ClassWide<engine::Event<const std::string&, AdLogContext>> OnLogSent{};
    static inline engine::ClassWide<engine::Event<const sdk::levelplay::ImpressionData&>> OnImpressionDataReady{};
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
    static inline engine::ClassWide<engine::Event<AdFormat, bool>> OnAdStateChanged{};

    // IAdsSystem, in slot order.
    AdNetwork NetworkName() const override { return AdNetwork::LEVELPLAY; }
    void Initialize() override;
    bool IsSDKInitialized() const override;
    bool ShouldShowBanner() const override;
    bool IsBannerShowing() const override;
    float GetBannerHeight() const override;
    void ShowBanner(bool collapsible) override;
    void HideBanner() override;
    void DestroyBanner() override;
    bool WillInterstitialBeShown() const override;
    bool IsInterstitialAdLoaded() const override;
    void ShowInterstitialAd() override;
    bool IsRewardedAdLoaded() const override;
    void ShowRewarded() override;
};

}  // namespace Vantorel
