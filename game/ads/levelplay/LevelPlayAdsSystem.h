#pragma once

#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Event.h"
#include "game/ads/AdEnums.h"
#include "game/ads/IAdsSystem.h"
#include "sdk/levelplay/LevelPlayError.h"
#include "sdk/levelplay/LevelPlayTypes.h"

namespace Vantorel {

class AdsManager;

// The adapter between the ads manager and the LevelPlay network: banner, interstitial and
// rewarded ads. The manager adds it beside itself on its object, subscribes to the
// class-wide lists below and calls Initialize once. The SDK delivers its events on the main
// thread; the adapter handles them where they arrive. Its registrations on the SDK's events
// are never removed and hold a weak reference, so an event that comes after the adapter was
// removed reaches nothing.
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

    bool IsUsingAdFormat(AdFormat format) const;

    // ---- State, in declared order (read by tests and the runner) ----
    std::optional<sdk::levelplay::BannerPosition> m_bannerPosition;
    std::optional<sdk::levelplay::AdSize> m_bannerSize;
    bool m_isBannerLoaded = false;
    bool m_showBanner = false;
    bool m_isBannerSystemRunning = false;
    bool m_isBannerShowing = false;
    engine::SequenceHandle m_bannerRequest;
    float m_lastTimeInterAdRequested = 0;
    bool m_interstitialShowing = false;
    bool m_isSDKInitialized = false;

protected:
    void OnFrame() override;
    void OnAppPause(bool paused) override;

private:
    void InitLevelPlaySDK();
    void SdkInitializationCompletedEvent();
    void AdImpressionDataReadyEvent(const sdk::levelplay::ImpressionData& impressionData);
    void RequestBanner();
    void RequestInterstitial();
    float GetDP() const;
    float CalculateSmartBannerHeightDP() const;
    // The banner size's name ("SMART" when none is set).
    std::string BannerSizeName() const;
    bool FullScreenIntervalPassed() const;
    void Log(const std::string& text, AdLogContext context);
    float Now() const;
    AdsManager* Manager() const;
    engine::Sequence BannerRetrySequence();

    void BannerOnAdLoadedEvent();
    void BannerOnAdLoadFailedEvent(const sdk::levelplay::LevelPlayError& error);
    void BannerOnAdClickedEvent();
    void BannerOnAdScreenPresentedEvent();
    void BannerOnAdScreenDismissedEvent();
    void BannerOnAdLeftApplicationEvent();
    void InterstitialOnAdReadyEvent();
    void InterstitialOnAdLoadFailed(const sdk::levelplay::LevelPlayError& error);
    void InterstitialOnAdOpenedEvent();
    void InterstitialOnAdClickedEvent();
    void InterstitialOnAdShowSucceededEvent();
    void InterstitialOnAdShowFailedEvent(const sdk::levelplay::LevelPlayError& error);
    void InterstitialOnAdClosedEvent();
    void RewardedVideoOnAdOpenedEvent();
    void RewardedVideoOnAdClosedEvent();
    void RewardedVideoOnAdAvailable();
    void RewardedVideoOnAdUnavailable();
    void RewardedVideoOnAdShowFailedEvent(const sdk::levelplay::LevelPlayError& error);
    void RewardedVideoOnAdRewardedEvent();
    void RewardedVideoOnAdClickedEvent();
};

}  // namespace Vantorel
