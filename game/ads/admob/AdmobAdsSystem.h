#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/ads/AdEnums.h"
#include "game/ads/IAdsSystem.h"
#include "game/ads/PhasesAdId.h"
#include "game/ads/admob/AdmobSettings.h"
#include "sdk/admob/AdTypes.h"
#include "sdk/admob/AdmobTypes.h"
#include "sdk/admob/BannerView.h"
#include "sdk/admob/FullScreenAd.h"
#include "sdk/admob/MobileAds.h"

namespace Vantorel {

class AdsManager;

// The adapter between the ads manager and the AdMob network. The manager adds it beside
// itself on its object, subscribes to the class-wide lists below and calls Initialize once.
// Requests, shows and the per-frame reload live in AdmobAdsSystem.cpp, the banner in
// AdmobAdsSystemBanner.cpp, the SDK's callbacks and their hand-off to the main thread in
// AdmobAdsSystemCallbacks.cpp.
//
// The SDK calls its handlers (the static *Handle* functions) on its own worker threads. A
// handler only posts a job to the SDK's main-thread executor; the job holds a weak
// reference to the adapter and does nothing when the adapter has gone by the time it runs.
class AdmobAdsSystem final : public engine::Behaviour, public IAdsSystem {
public:
    // Banner sizing and the ad-unit ids of one platform, held by the manager.
    using BannerSize = AdmobBannerSizeSetting;
    using PlacementIds = AdmobPlacementIds;
    using PlacementIds_iOS = AdmobPlacementIds_iOS;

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
    void InitAdsSystem();
    void ShutDown();
    void SetAppPausedInternally();
    bool IsUsingAdFormat(AdFormat format) const;
    bool IsRewardedInterstitialAdLoaded() const;
    void ShowRewardedInterstitial();
    bool IsAppOpenAdLoaded() const;
    void ShowAppOpenAd();

    // Where the adapter reads the ad phase and the UTC clock; empty means the manager's
    // CurrentAdPhase and the system clock. Tests set them.
    static inline engine::ClassWide<std::function<std::optional<AdPhase>()>> phaseSource{};
    static inline engine::ClassWide<std::function<std::chrono::system_clock::time_point()>> utcClock{};

    // SDK-facing handlers, called on any thread: each only posts its job.
    using Self = engine::Ref<AdmobAdsSystem>;
    using LoadError = std::optional<sdk::admob::LoadAdError>;
    using ShowError = std::optional<sdk::admob::AdError>;
    static void HandleInitCompleteAction(Self self, const sdk::admob::InitializationStatus& status);
    static void BannerHandleOnLoaded(Self self);
    static void BannerHandleOnFailedToLoad(Self self, const sdk::admob::LoadAdError& error);
    static void BannerHandleOnOpened(Self self);
    static void BannerHandleOnImpressionRecorded(Self self);
    static void BannerHandleOnClicked(Self self);
    static void BannerHandleOnClosed(Self self);
    static void BannerHandleOnPaidEvent(Self self, const sdk::admob::AdValue& value);
    static void InterstitialHandleOnRequestResult(Self self, std::unique_ptr<sdk::admob::InterstitialAd> ad,
                                                  const LoadError& error);
    static void InterstitialHandleOnOpened(Self self);
    static void InterstitialHandleOnFailedToShow(Self self, const ShowError& error);
    static void InterstitialHandleOnDidRecordImpression(Self self);
    static void InterstitialHandleOnClosed(Self self);
    static void InterstitialHandleOnClicked(Self self);
    static void InterstitialHandleOnPaidEvent(Self self, const sdk::admob::AdValue& value);
    static void RewardedHandleOnRequestResult(Self self, std::unique_ptr<sdk::admob::RewardedAd> ad,
                                              const LoadError& error);
    static void RewardedHandleOnOpened(Self self);
    static void RewardedHandleOnFailedToShow(Self self, const ShowError& error);
    static void RewardedHandleOnDidRecordImpression(Self self);
    static void RewardedHandleUserEarnedReward(Self self, const sdk::admob::Reward& reward);
    static void RewardedHandleOnClosed(Self self);
    static void RewardedHandleOnClicked(Self self);
    static void RewardedHandleOnPaidEvent(Self self, const sdk::admob::AdValue& value);
    static void RewardedInterstitialHandleOnRequestResult(Self self,
                                                          std::unique_ptr<sdk::admob::RewardedInterstitialAd> ad,
                                                          const LoadError& error);
    static void RewardedInterstitialHandleOnOpened(Self self);
    static void RewardedInterstitialHandleOnFailedToShow(Self self, const ShowError& error);
    static void RewardedInterstitialHandleOnDidRecordImpression(Self self);
    static void RewardedInterstitialHandleUserEarnedReward(Self self, const sdk::admob::Reward& reward);
    static void RewardedInterstitialHandleOnClosed(Self self);
    static void RewardedInterstitialHandleOnClicked(Self self);
    static void RewardedInterstitialHandleOnPaidEvent(Self self, const sdk::admob::AdValue& value);
    static void AppOpenAdHandleOnRequestResult(Self self, std::unique_ptr<sdk::admob::AppOpenAd> ad,
                                               const LoadError& error);
    static void AppOpenAdHandleOnOpened(Self self);
    static void AppOpenAdHandleOnFailedToShow(Self self, const ShowError& error);
    static void AppOpenAdHandleOnDidRecordImpression(Self self);
    static void AppOpenAdHandleOnClosed(Self self);
    static void AppOpenAdHandleOnClicked(Self self);
    static void AppOpenAdHandleOnPaidEvent(Self self, const sdk::admob::AdValue& value);

    // ---- State, in declared order (read by tests and the runner) ----
    std::optional<AdFormat> m_currentRequest;
    bool m_rewardedRequested = false;
    bool m_rewardedInterstitialRequested = false;
    bool m_isBannerLoaded = false;
    BannerType m_currentBanner = BannerType::NONE;
    bool m_isBannerSystemRunning = false;
    bool m_isBannerShowing = false;
    engine::SequenceHandle m_bannerRequest;
    float m_lastTimeInterAdRequested = 0;
    bool m_interstitialShowing = false;
    float m_lastTimeRewardedAdRequested = 0;
    bool m_rewardedShowing = false;
    float m_lastTimeRewardedInterstitialAdRequested = 0;
    bool m_rewardedInterstitialShowing = false;
    // The adapter asked the SDK to show the app-open ad (cleared at close or show failure).
    bool m_appOpenShowing = false;
    float m_lastTimeAppOpenAdRequested = 0;
    bool m_isShowingAppOpenAd = false;
    std::chrono::system_clock::time_point m_appOpenAdLoadTime{};
    bool m_appPausedInternally = false;
    bool m_isSDKInitialized = false;
    PhasesAdId m_interstitialID;
    PhasesAdId m_bannerID;
    std::string m_rewardedID;
    std::string m_rewardedInterstitialID;
    std::string m_appOpenAdID;
    std::unique_ptr<sdk::admob::BannerView> m_bannerAd;
    std::unique_ptr<sdk::admob::InterstitialAd> m_interstitialAd;
    std::unique_ptr<sdk::admob::RewardedAd> m_rewardedAd;
    std::unique_ptr<sdk::admob::RewardedInterstitialAd> m_rewardedInterstitialAd;
    std::unique_ptr<sdk::admob::AppOpenAd> m_appOpenAd;
    // No resume reaches a behaviour as it starts here, so the first resume is not skipped.
    bool m_appJustLaunchedPause = false;

protected:
    void OnFrame() override;
    void OnAppPause(bool paused) override;

private:
    // Set-up and requests.
    void InitGoogleMobileAdsSDK();
    void OnInitComplete();
    sdk::admob::AdRequest RequestBuilder(bool collapsibleBanner) const;
    void RequestInterstitial();
    void RequestRewardedAd();
    void RequestRewardedInterstitialAd();
    void RequestAppOpenAd();
    void Log(const std::string& text, AdLogContext context);
    float Now() const;
    std::chrono::system_clock::time_point UtcNow() const;
    std::optional<AdPhase> Phase() const;
    bool FullScreenIntervalPassed() const;
    const std::string& PhaseId(const PhasesAdId& ids) const;
    AdsManager* Manager() const;

    // Banner.
    void RequestBanner(bool collapsible);
    sdk::admob::AdSize GetBannerSize() const;
    engine::Sequence BannerRetrySequence();
    void BannerLoadedJob();
    void BannerFailedToLoadJob(const sdk::admob::LoadAdError& error);
    void BannerClickedJob();
    void BannerPaidJob(const sdk::admob::AdValue& value);

    // Callback jobs (main thread).
    static void Post(const Self& self, std::function<void(AdmobAdsSystem&)> job);
    void SubscribeInterstitial(sdk::admob::InterstitialAd& ad);
    void SubscribeRewarded(sdk::admob::RewardedAd& ad);
    void SubscribeRewardedInterstitial(sdk::admob::RewardedInterstitialAd& ad);
    void SubscribeAppOpen(sdk::admob::AppOpenAd& ad);
    void OnInterstitialResult(std::unique_ptr<sdk::admob::InterstitialAd> ad, const LoadError& error);
    void OnRewardedResult(std::unique_ptr<sdk::admob::RewardedAd> ad, const LoadError& error);
    void OnRewardedInterstitialResult(std::unique_ptr<sdk::admob::RewardedInterstitialAd> ad, const LoadError& error);
    void OnAppOpenResult(std::unique_ptr<sdk::admob::AppOpenAd> ad, const LoadError& error);
    void OnPaid(const char* line, AdLogContext context, const sdk::admob::FullScreenAd* held,
                const sdk::admob::AdValue& value);
};

}  // namespace Vantorel
