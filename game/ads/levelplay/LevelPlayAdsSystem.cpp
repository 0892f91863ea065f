/*
 * Turns calls on the adapter into LevelPlay SDK calls, and SDK events into the adapter's own
 * events. Initialize reads the banner settings, and InitLevelPlaySDK subscribes the handlers
 * before it starts the SDK; the completion event then sets m_isSDKInitialized, which the request
 * and show methods check. OnFrame keeps an interstitial loading, while rewarded video is only
 * reported as available or not by the SDK. m_showBanner holds the wish for a banner, apart from
 * the flags for its actual state. The manager holds the time the last full-screen ad closed, which
 * paces interstitials.
 */
#include "game/ads/levelplay/LevelPlayAdsSystem.h"

#include <cmath>

#include "engine/app/App.h"
#include "engine/services/TextTrim.h"
#include "game/ads/AdPacing.h"
#include "game/ads/AdsManager.h"
#include "game/ads/FamiliesProfile.h"
#include "sdk/levelplay/LevelPlay.h"

namespace Vantorel {

using sdk::levelplay::LevelPlay;
using sdk::levelplay::LevelPlayError;
using sdk::levelplay::LevelPlayEvents;

namespace {

// Registers `handler` on an SDK event for the adapter behind `self`; a handler whose adapter
// has gone does nothing.
template <class EventList, class Handler>
void Register(EventList& list, const engine::Ref<LevelPlayAdsSystem>& self, Handler handler) {
    // The generic argument list lets one template serve handlers that take nothing, an error or
    // impression data. The adapter is looked up anew at each event, not once at subscription.
    list->Subscribe(self.Get(), [self, handler](auto&&... args) {
        if (LevelPlayAdsSystem* adapter = self.Get()) (adapter->*handler)(args...);
    });
}

}  // namespace

// May be null, so the callers test the result or fall back to a default.
AdsManager* LevelPlayAdsSystem::Manager() const { return AdsManager::Instance->Get(); }
float LevelPlayAdsSystem::Now() const { return static_cast<float>(engine::Time().now); }
void LevelPlayAdsSystem::Log(const std::string& text, AdLogContext context) { OnLogSent->Raise(text, context); }

// Without a manager no format counts as in use, so the request and show methods then stop at this
// check.
bool LevelPlayAdsSystem::IsUsingAdFormat(AdFormat format) const {
    const AdsManager* manager = Manager();
    return manager && manager->IsUsingAdFormat(format);
}

// ---- Initialization ----

void LevelPlayAdsSystem::Initialize() {
    AdsManager* manager = Manager();
    // Dates the last request one interval back, so the first one need not wait. With an interval
    // of 30 and the clock at 0, the time passed is 0 - (-30) = 30, a full interval.
    m_lastTimeInterAdRequested = manager ? -manager->TimeBetweenAdRequests() : 0.0f;
    if (manager) {
        m_bannerPosition = manager->LevelPlayBannerPosition();
        m_bannerSize = manager->LevelPlayBannerSize();
    }
    // Gives listeners a known start, with every format unavailable, before any SDK event can
    // report otherwise.
    for (AdFormat format : kAllAdFormats) OnAdStateChanged->Raise(format, false);
    InitLevelPlaySDK();
}

void LevelPlayAdsSystem::InitLevelPlaySDK() {
    if (m_isSDKInitialized) return;
    Log("Initializing LevelPlay SDK...", AdLogContext::GENERAL);
    const AdsManager* manager = Manager();
    // Either the manager's tag or the families profile is enough to turn this on. It is set ahead
    // of LevelPlay::Init, so the SDK has the value when it starts.
    const bool childDirected = manager && (manager->TagForChildDirectedTreatment() || FamiliesProfile::IsOn(*manager));
    LevelPlay::SetMetaData("is_child_directed", childDirected ? "true" : "false");
    const engine::Ref<LevelPlayAdsSystem> self(this);
    // All handlers are subscribed before LevelPlay::Init, or the completion event could come with
    // nobody listening and the adapter would stay closed.
    Register(LevelPlayEvents::OnInitCompleted, self, &LevelPlayAdsSystem::SdkInitializationCompletedEvent);
    Register(LevelPlayEvents::OnImpressionDataReady, self, &LevelPlayAdsSystem::AdImpressionDataReadyEvent);
    Register(LevelPlayEvents::BannerOnAdLoaded, self, &LevelPlayAdsSystem::BannerOnAdLoadedEvent);
    Register(LevelPlayEvents::BannerOnAdLoadFailed, self, &LevelPlayAdsSystem::BannerOnAdLoadFailedEvent);
    Register(LevelPlayEvents::BannerOnAdClicked, self, &LevelPlayAdsSystem::BannerOnAdClickedEvent);
    Register(LevelPlayEvents::BannerOnAdScreenPresented, self, &LevelPlayAdsSystem::BannerOnAdScreenPresentedEvent);
    Register(LevelPlayEvents::BannerOnAdScreenDismissed, self, &LevelPlayAdsSystem::BannerOnAdScreenDismissedEvent);
    Register(LevelPlayEvents::BannerOnAdLeftApplication, self, &LevelPlayAdsSystem::BannerOnAdLeftApplicationEvent);
    Register(LevelPlayEvents::InterstitialOnAdReady, self, &LevelPlayAdsSystem::InterstitialOnAdReadyEvent);
    Register(LevelPlayEvents::InterstitialOnAdLoadFailed, self, &LevelPlayAdsSystem::InterstitialOnAdLoadFailed);
    Register(LevelPlayEvents::InterstitialOnAdOpened, self, &LevelPlayAdsSystem::InterstitialOnAdOpenedEvent);
    Register(LevelPlayEvents::InterstitialOnAdClicked, self, &LevelPlayAdsSystem::InterstitialOnAdClickedEvent);
    Register(LevelPlayEvents::InterstitialOnAdShowSucceeded, self,
             &LevelPlayAdsSystem::InterstitialOnAdShowSucceededEvent);
    Register(LevelPlayEvents::InterstitialOnAdShowFailed, self, &LevelPlayAdsSystem::InterstitialOnAdShowFailedEvent);
    Register(LevelPlayEvents::InterstitialOnAdClosed, self, &LevelPlayAdsSystem::InterstitialOnAdClosedEvent);
    Register(LevelPlayEvents::RewardedVideoOnAdOpened, self, &LevelPlayAdsSystem::RewardedVideoOnAdOpenedEvent);
    Register(LevelPlayEvents::RewardedVideoOnAdClosed, self, &LevelPlayAdsSystem::RewardedVideoOnAdClosedEvent);
    Register(LevelPlayEvents::RewardedVideoOnAdAvailable, self, &LevelPlayAdsSystem::RewardedVideoOnAdAvailable);
    Register(LevelPlayEvents::RewardedVideoOnAdUnavailable, self, &LevelPlayAdsSystem::RewardedVideoOnAdUnavailable);
    Register(LevelPlayEvents::RewardedVideoOnAdShowFailed, self, &LevelPlayAdsSystem::RewardedVideoOnAdShowFailedEvent);
    Register(LevelPlayEvents::RewardedVideoOnAdRewarded, self, &LevelPlayAdsSystem::RewardedVideoOnAdRewardedEvent);
    Register(LevelPlayEvents::RewardedVideoOnAdClicked, self, &LevelPlayAdsSystem::RewardedVideoOnAdClickedEvent);
    LevelPlay::ValidateIntegration();
    // White space around the configured key would otherwise be sent to the SDK as part of it.
    const std::string appKey = engine::TrimWhiteSpace(manager ? manager->LevelPlayAppKey() : std::string());
    Log("[Init IronSource]: " + appKey, AdLogContext::GENERAL);
    LevelPlay::Init(appKey);
}

void LevelPlayAdsSystem::SdkInitializationCompletedEvent() {
    Log("[OnLevelPlayInitializedEvent]: plugin version: " + LevelPlay::PluginVersion() +
            ", engine version: " + LevelPlay::EngineVersion(),
        AdLogContext::GENERAL);
    // Must come before the event and the ShowBanner call, because both can lead to methods that
    // return early while this is false.
    m_isSDKInitialized = true;
    OnSDKInitialized->Raise();
    // Carries out a ShowBanner that came before the SDK was ready: that call stored the wish in
    // m_showBanner and returned.
    if (m_showBanner) ShowBanner(false);
}

bool LevelPlayAdsSystem::IsSDKInitialized() const { return m_isSDKInitialized; }

void LevelPlayAdsSystem::AdImpressionDataReadyEvent(const sdk::levelplay::ImpressionData& impressionData) {
    OnImpressionDataReady->Raise(impressionData);
}

// ---- Interstitial ----

void LevelPlayAdsSystem::OnFrame() {
    // This check also covers a missing manager, since IsUsingAdFormat is then false; the fallback
    // interval of 0 below does not lead to a request in every frame.
    if (!m_isSDKInitialized || !IsUsingAdFormat(AdFormat::INTERSTITIAL)) return;
    const AdsManager* manager = Manager();
    const float interval = manager ? manager->TimeBetweenAdRequests() : 0.0f;
    // This is also the retry after a failed load: the failure handler requests nothing, and once
    // the interval has passed since the last request this condition holds again. While an
    // interstitial is on screen no new one is loaded.
    if (AdPacing::ReloadDue(Now(), m_lastTimeInterAdRequested, interval) && !LevelPlay::IsInterstitialReady() &&
        !m_interstitialShowing)
        RequestInterstitial();
}

void LevelPlayAdsSystem::RequestInterstitial() {
    constexpr AdLogContext c = AdLogContext::INTERSTITIAL;
    if (!m_isSDKInitialized) return Log("LevelPlay SDK not initialized. Request interstitial cancelled", c);
    if (!IsUsingAdFormat(AdFormat::INTERSTITIAL))
        return Log("Interstitial is not enabled. Request interstitial cancelled", c);
    if (LevelPlay::IsInterstitialReady()) return Log("Interstitial already loaded. Request interstitial cancelled", c);
    Log("Requesting interstitial...", c);
    // Stamped at the request and not at the result, so OnFrame does not ask again in each frame
    // while the load is in flight.
    m_lastTimeInterAdRequested = Now();
    LevelPlay::LoadInterstitial();
}

// False without a manager, so no interstitial is shown then. The time compared is the one stamped
// when an interstitial or a rewarded video closes.
bool LevelPlayAdsSystem::FullScreenIntervalPassed() const {
    const AdsManager* manager = Manager();
    return manager && AdPacing::FullScreenIntervalPassed(Now(), manager->m_lastTimeFullScreenAdShown,
                                                         manager->TimeBetweenFullScreenAdShow());
}

bool LevelPlayAdsSystem::IsInterstitialAdLoaded() const { return LevelPlay::IsInterstitialReady(); }

// Tests the same conditions as ShowInterstitialAd, but without logging. A condition added to one
// belongs in the other too, or the answer and the outcome will differ.
bool LevelPlayAdsSystem::WillInterstitialBeShown() const {
    const AdsManager* manager = Manager();
    if (!manager || !m_isSDKInitialized || !IsUsingAdFormat(AdFormat::INTERSTITIAL)) return false;
    return FullScreenIntervalPassed() && LevelPlay::IsInterstitialReady();
}

void LevelPlayAdsSystem::ShowInterstitialAd() {
    constexpr AdLogContext c = AdLogContext::INTERSTITIAL;
    if (!m_isSDKInitialized) return Log("LevelPlay SDK not initialized. Show interstitial cancelled", c);
    if (!IsUsingAdFormat(AdFormat::INTERSTITIAL))
        return Log("Interstitial is not enabled. Show interstitial cancelled", c);
    if (!FullScreenIntervalPassed())
        return Log("Max interstitial interval has not been reached. Show interstitial cancelled", c);
    if (!LevelPlay::IsInterstitialReady()) return Log("Interstitial not loaded. Show interstitial cancelled", c);
    Log("Interstitial is loaded -> Showing interstitial...", c);
    // Set before the SDK call, so that a failure event arriving during the call is not overwritten
    // afterwards. The closed and show-failed handlers clear it, and until then OnFrame loads
    // nothing.
    m_interstitialShowing = true;
    LevelPlay::ShowInterstitial();
}

// ---- Rewarded ----

bool LevelPlayAdsSystem::IsRewardedAdLoaded() const { return LevelPlay::IsRewardedVideoAvailable(); }

// Does not check the full-screen interval, so a rewarded video can follow an interstitial at once.
// Closing it still stamps the clock and so delays the next interstitial.
void LevelPlayAdsSystem::ShowRewarded() {
    constexpr AdLogContext c = AdLogContext::REWARDED;
    if (!m_isSDKInitialized) return Log("LevelPlay SDK not initialized. Show rewarded ad cancelled", c);
    if (!IsUsingAdFormat(AdFormat::REWARDED)) return Log("Rewarded ad is not enabled. Show rewarded ad cancelled", c);
    if (!LevelPlay::IsRewardedVideoAvailable()) return Log("Rewarded ad not loaded. Show rewarded ad cancelled", c);
    Log("Rewarded ad is loaded -> Showing rewarded ad...", c);
    LevelPlay::ShowRewardedVideo();
}

// ---- Banner ----

bool LevelPlayAdsSystem::ShouldShowBanner() const { return m_showBanner; }
bool LevelPlayAdsSystem::IsBannerShowing() const { return m_isBannerShowing; }

// The collapsible argument has no effect with this network, so callers may pass either value.
void LevelPlayAdsSystem::ShowBanner(bool /*collapsible*/) {
    constexpr AdLogContext c = AdLogContext::BANNER;
    if (!IsUsingAdFormat(AdFormat::BANNER)) return Log("Not using banners. Show banner cancelled", c);
    // Stored before the SDK check, so the wish is still there when SdkInitializationCompletedEvent
    // looks for it.
    m_showBanner = true;
    Log("Banner ENABLED", c);
    if (!m_isSDKInitialized) return Log("SDK not initialized. Show banner cancelled", c);
    if (!m_isBannerSystemRunning) return RequestBanner();
    if (m_isBannerLoaded) LevelPlay::DisplayBanner();
    Log("Banner already requested (banner system running). Show banner cancelled", c);
}

void LevelPlayAdsSystem::RequestBanner() {
    if (!m_isSDKInitialized || m_isBannerSystemRunning) return;
    Log("Requesting banner...", AdLogContext::BANNER);
    // The size and position are empty if Initialize found no manager; a smart banner at the bottom
    // centre is used then. BannerSizeName has to name the same default, or the reported height
    // would not fit the banner.
    LevelPlay::LoadBanner(m_bannerSize.value_or(sdk::levelplay::AdSize::Smart()),
                          m_bannerPosition.value_or(sdk::levelplay::BannerPosition::BottomCenter));
}

void LevelPlayAdsSystem::HideBanner() {
    constexpr AdLogContext c = AdLogContext::BANNER;
    // Only the wish and the showing flag change. The banner stays loaded, so ShowBanner can
    // display it again without a new request.
    m_showBanner = false;
    Log("Banner HIDDEN", c);
    if (!m_isSDKInitialized) return Log("LevelPlay SDK not initialized. Hide banner cancelled", c);
    m_isBannerShowing = false;
    LevelPlay::HideBanner();
}

void LevelPlayAdsSystem::DestroyBanner() {
    constexpr AdLogContext c = AdLogContext::BANNER;
    // BannerRetrySequence does not look at m_showBanner, so a retry left waiting would load a
    // banner again after this call.
    if (m_bannerRequest.IsRunning()) StopSequence(m_bannerRequest);
    m_showBanner = false;
    Log("Banner DISABLED", c);
    m_isBannerSystemRunning = false;
    m_isBannerShowing = false;
    m_isBannerLoaded = false;
    OnAdStateChanged->Raise(AdFormat::BANNER, false);
    if (m_isSDKInitialized) {
        Log("Banner destroyed", c);
        LevelPlay::DestroyBanner();
    }
}

engine::Sequence LevelPlayAdsSystem::BannerRetrySequence() {
    const AdsManager* manager = Manager();
    // Without a manager the wait is 0 seconds.
    co_await engine::WaitSeconds(manager ? manager->TimeBetweenAdRequests() : 0.0f);
    // Requests even if the banner was hidden during the wait; BannerOnAdLoadedEvent then keeps it
    // out of sight.
    RequestBanner();
}

// Gives 0 when banners are not in use. Otherwise the height follows from the size name and the
// screen, not from a loaded banner, so it can be asked for before a load ends.
float LevelPlayAdsSystem::GetBannerHeight() const {
    if (!IsUsingAdFormat(AdFormat::BANNER)) return 0;
    const engine::DeviceInfo& device = engine::Device();
    return AdPacing::LevelPlayBannerHeight(BannerSizeName(), device.screenHeight, device.dpi);
}

std::string LevelPlayAdsSystem::BannerSizeName() const {
    return m_bannerSize ? m_bannerSize->name : std::string("SMART");
}

float LevelPlayAdsSystem::GetDP() const {
    const engine::DeviceInfo& device = engine::Device();
    return AdPacing::LevelPlayBannerDP(BannerSizeName(), device.screenHeight, device.dpi);
}

float LevelPlayAdsSystem::CalculateSmartBannerHeightDP() const {
    const engine::DeviceInfo& device = engine::Device();
    return AdPacing::LevelPlaySmartBannerDP(device.screenHeight, device.dpi);
}

void LevelPlayAdsSystem::BannerOnAdLoadedEvent() {
    Log("[Banner.OnLoadedEvent]", AdLogContext::BANNER);
    // Set on load and not on request, so after a failed first load the retry passes the guard in
    // RequestBanner without resetting anything. From here on ShowBanner displays this banner
    // instead of requesting one.
    m_isBannerSystemRunning = true;
    m_isBannerLoaded = true;
    OnAdStateChanged->Raise(AdFormat::BANNER, true);
    OnBannerLoaded->Raise();
    // The wish may have changed while the banner was loading, so it is read now and decides
    // between hiding and displaying.
    m_isBannerShowing = m_showBanner;
    if (!m_showBanner) {
        LevelPlay::HideBanner();
    } else {
        LevelPlay::DisplayBanner();
        OnBannerShown->Raise();
    }
}

void LevelPlayAdsSystem::BannerOnAdLoadFailedEvent(const LevelPlayError& error) {
    Log("[Banner.OnFailedToLoadEvent]: " + error.ToString(), AdLogContext::BANNER);
    OnBannerFailedToLoad->Raise();
    // A failure while a banner is showing needs no retry, as there is still one on screen.
    if (!m_isBannerShowing) m_bannerRequest = StartSequence(BannerRetrySequence());
}

void LevelPlayAdsSystem::BannerOnAdClickedEvent() {
    Log("[Banner.OnAdClickedEvent]", AdLogContext::BANNER);
    OnBannerClicked->Raise();
}

void LevelPlayAdsSystem::BannerOnAdScreenPresentedEvent() {
    Log("[Banner.OnAdScreenPresentedEvent]", AdLogContext::BANNER);
}
void LevelPlayAdsSystem::BannerOnAdScreenDismissedEvent() {
    Log("[Banner.OnAdScreenDismissedEvent]", AdLogContext::BANNER);
}
void LevelPlayAdsSystem::BannerOnAdLeftApplicationEvent() {
    Log("[Banner.OnAdLeftApplicationEvent]", AdLogContext::BANNER);
}

// ---- Interstitial events ----

void LevelPlayAdsSystem::InterstitialOnAdReadyEvent() {
    Log("[Interstitial.OnAdReadyEvent]", AdLogContext::INTERSTITIAL);
    // State first, then the loaded event, the same order as in the banner and rewarded handlers.
    OnAdStateChanged->Raise(AdFormat::INTERSTITIAL, true);
    OnInterstitialLoaded->Raise();
}
void LevelPlayAdsSystem::InterstitialOnAdLoadFailed(const LevelPlayError& error) {
    Log("[Interstitial.OnFailedToLoadEvent]: " + error.ToString(), AdLogContext::INTERSTITIAL);
    OnAdStateChanged->Raise(AdFormat::INTERSTITIAL, false);
}
void LevelPlayAdsSystem::InterstitialOnAdOpenedEvent() {
    Log("[Interstitial.OnAdOpenedEvent]", AdLogContext::INTERSTITIAL);
    // An opened ad is used up, so the format is reported as unavailable before the ad closes.
    OnAdStateChanged->Raise(AdFormat::INTERSTITIAL, false);
}
void LevelPlayAdsSystem::InterstitialOnAdShowFailedEvent(const LevelPlayError& error) {
    // Lets OnFrame load again. The full-screen clock is not stamped, so a failed show costs no
    // interval.
    m_interstitialShowing = false;
    Log("[Interstitial.OnAdShowFailedEvent]: " + error.ToString(), AdLogContext::INTERSTITIAL);
}
void LevelPlayAdsSystem::InterstitialOnAdShowSucceededEvent() {
    Log("[Interstitial.OnAdShowSucceededEvent]", AdLogContext::INTERSTITIAL);
}
void LevelPlayAdsSystem::InterstitialOnAdClosedEvent() {
    Log("[Interstitial.OnClosedEvent]", AdLogContext::INTERSTITIAL);
    // The clock and the flag are updated before the closed event, so a listener that calls
    // ShowInterstitialAd from it is already held to the new interval.
    if (AdsManager* manager = Manager()) manager->m_lastTimeFullScreenAdShown = Now();
    m_interstitialShowing = false;
    OnInterstitialClosed->Raise();
}
void LevelPlayAdsSystem::InterstitialOnAdClickedEvent() {
    Log("[Interstitial.OnAdClickedEvent]", AdLogContext::INTERSTITIAL);
    OnInterstitialClicked->Raise();
}

// ---- Rewarded video events ----

void LevelPlayAdsSystem::RewardedVideoOnAdAvailable() {
    // The adapter makes no load call for rewarded video; this event and the unavailable one are
    // what keep listeners informed of its state.
    Log("[Rewarded.OnAdAvailable]", AdLogContext::REWARDED);
    OnAdStateChanged->Raise(AdFormat::REWARDED, true);
    OnRewardedLoaded->Raise();
}
void LevelPlayAdsSystem::RewardedVideoOnAdUnavailable() {
    Log("[Rewarded.OnAdUnavailable]", AdLogContext::REWARDED);
    OnAdStateChanged->Raise(AdFormat::REWARDED, false);
}
void LevelPlayAdsSystem::RewardedVideoOnAdOpenedEvent() {
    Log("[Rewarded.OnAdOpenedEvent]", AdLogContext::REWARDED);
    OnAdStateChanged->Raise(AdFormat::REWARDED, false);
}
void LevelPlayAdsSystem::RewardedVideoOnAdShowFailedEvent(const LevelPlayError& error) {
    Log("[Rewarded.OnAdShowFailedEvent]: " + error.ToString(), AdLogContext::REWARDED);
}
void LevelPlayAdsSystem::RewardedVideoOnAdRewardedEvent() {
    Log("[Rewarded.OnAdRewardedEvent]", AdLogContext::REWARDED);
    // The reward hangs on this event and not on the closing, so a video closed without it grants
    // nothing.
    OnRewardEarned->Raise();
}
void LevelPlayAdsSystem::RewardedVideoOnAdClosedEvent() {
    Log("[Rewarded.OnAdClosedEvent]", AdLogContext::REWARDED);
    // Shares the clock with interstitials, so one does not come straight after a rewarded video.
    if (AdsManager* manager = Manager()) manager->m_lastTimeFullScreenAdShown = Now();
}
void LevelPlayAdsSystem::RewardedVideoOnAdClickedEvent() {
    Log("[Rewarded.OnAdClickedEvent]", AdLogContext::REWARDED);
    OnRewardedClicked->Raise();
}

// Both pausing and resuming are passed on, whether or not initialization has finished.
void LevelPlayAdsSystem::OnAppPause(bool paused) { LevelPlay::OnApplicationPause(paused); }

}  // namespace Vantorel
