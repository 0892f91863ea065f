#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Event.h"
#include "game/ads/AdEnums.h"
#include "game/ads/IAdsSystem.h"
#include "game/ads/PhasesAdId.h"
#include "sdk/admob/AdmobTypes.h"

namespace Vantorel {

// The adapter between the ads manager and the AdMob network. The manager adds it beside
// itself on its object, subscribes to the class-wide lists below and calls Initialize once.
class AdmobAdsSystem final : public engine::Behaviour, public IAdsSystem {
public:
    // Banner sizing, held by the manager.
    enum class BannerSize : std::int32_t { STANDARD = 0, ADAPTIVE = 1 };

    // The AdMob ad-unit ids of one platform.
    struct PlacementIds {
        PhasesAdId m_banner;
        PhasesAdId m_interstitial;
        std::string m_rewarded;
        std::string m_rewardedInterstitial;
        std::string m_appOpenAd;
    };
    struct PlacementIds_iOS {
        PhasesAdId_iOS m_banner;
        PhasesAdId_iOS m_interstitial;
        std::string m_rewarded;
        std::string m_rewardedInterstitial;
        std::string m_appOpenAd;
    };

    // Class-wide callback lists (a new app starts with none; use ->).
    static inline engine::ClassWide<engine::Event<>> OnSDKInitialized{};
    static inline engine::ClassWide<engine::Event<const std::string&, AdLogContext>> OnLogSent{};
    static inline engine::ClassWide<engine::Event<const sdk::admob::AdValue&, const std::string&>> OnPaidEvent{};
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

    // IAdsSystem, in slot order.
    AdNetwork NetworkName() const override { return AdNetwork::ADMOB; }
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

    // Only this adapter has these.
    bool IsRewardedInterstitialAdLoaded() const;
    void ShowRewardedInterstitial();
    bool IsAppOpenAdLoaded() const;
    void ShowAppOpenAd();
    void SetAppPausedInternally();
    void ShutDown();

    // The adapter asked the SDK to show the app-open ad (cleared at close or show failure).
    bool m_appOpenShowing = false;
};

}  // namespace Vantorel
