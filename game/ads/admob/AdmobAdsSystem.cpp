/*
 * Sets up the AdMob SDK and drives the loading and showing of full-screen ads for the ads manager.
 * Initialize picks the ad ids and starts the SDK; until OnInitComplete sets m_isSDKInitialized,
 * OnFrame does nothing. After that OnFrame requests missing ads once their retry interval has
 * passed, and the Show methods hand a loaded ad to the SDK. Interstitial and app-open loads share
 * the single slot m_currentRequest, while the two rewarded kinds have a flag each.
 * m_appPausedInternally links the shows to OnAppPause, so that coming back from an ad does not
 * bring up an app-open ad.
 */
#include "game/ads/admob/AdmobAdsSystem.h"

#include "engine/app/App.h"
#include "engine/services/TextTrim.h"
#include "game/ads/AdPacing.h"
#include "game/ads/AdsManager.h"
#include "game/ads/FamiliesProfile.h"
#include "game/ads/tools/MediatedNetworksUserConsent.h"
#include "sdk/admob/MobileAds.h"

namespace Vantorel {

AdsManager* AdmobAdsSystem::Manager() const { return AdsManager::Instance->Get(); }

float AdmobAdsSystem::Now() const { return static_cast<float>(engine::Time().now); }

std::chrono::system_clock::time_point AdmobAdsSystem::UtcNow() const {
    return utcClock.Get() ? utcClock.Get()() : std::chrono::system_clock::now();
}

// A set phaseSource wins over the manager. An empty result means the phase is unknown, which is
// not the same as NO_ADS: PhaseId then picks the normal id, and OnFrame still allows requests.
std::optional<AdPhase> AdmobAdsSystem::Phase() const {
    if (phaseSource.Get()) return phaseSource.Get()();
    const AdsManager* manager = Manager();
    return manager ? manager->CurrentAdPhase() : std::nullopt;
}

void AdmobAdsSystem::Log(const std::string& text, AdLogContext context) { OnLogSent->Raise(text, context); }

// Without a manager no format is in use, so the requests and shows that ask here are cancelled.
// Any format without its own case is answered with the banner setting.
bool AdmobAdsSystem::IsUsingAdFormat(AdFormat format) const {
    const AdsManager* manager = Manager();
    if (!manager) return false;
    switch (format) {
        case AdFormat::INTERSTITIAL: return manager->UseInterstitial();
        case AdFormat::REWARDED: return manager->UseRewarded();
        case AdFormat::REWARDED_INTERSTITIAL: return manager->UseRewardedInterstitial();
        case AdFormat::APP_OPEN_AD: return manager->UseAppOpenAd();
        default: return manager->UseBanner();
    }
}

// The time of the last full-screen ad lives in the manager, not here. With no manager the answer
// is false, which holds an interstitial back.
bool AdmobAdsSystem::FullScreenIntervalPassed() const {
    const AdsManager* manager = Manager();
    if (!manager) return false;
    return AdPacing::FullScreenIntervalPassed(Now(), manager->m_lastTimeFullScreenAdShown,
                                              manager->TimeBetweenFullScreenAdShow());
}

// NO_ADS and an unknown phase both fall through to the normal id. The result refers into `ids`, so
// it is valid only as long as that object is.
const std::string& AdmobAdsSystem::PhaseId(const PhasesAdId& ids) const {
    const std::optional<AdPhase> phase = Phase();
    if (phase == AdPhase::HIGH_CPM) return ids.m_highCPM;
    if (phase == AdPhase::MEDIUM_CPM) return ids.m_mediumCPM;
    return ids.m_normalCPM;
}

// ---- Initialization ----

void AdmobAdsSystem::Initialize() { InitAdsSystem(); }

void AdmobAdsSystem::InitAdsSystem() {
    AdsManager* manager = Manager();
    const float interval = manager ? manager->TimeBetweenAdRequests() : 0.0f;
    // Dating the last requests one interval back lets the first load start without a wait: with an
    // interval of 10 seconds the stamp is -10, so at clock 0 a full 10 seconds have already gone
    // by.
    m_lastTimeInterAdRequested = -interval;
    m_lastTimeRewardedAdRequested = -interval;
    m_lastTimeRewardedInterstitialAdRequested = -interval;
    m_lastTimeAppOpenAdRequested = -interval;
    sdk::admob::MobileAds::SetiOSAppPauseOnBackground(true);
    if (manager && manager->TestAds()) {
        namespace units = sdk::admob::TestUnits;
        // The test banner and interstitial use one id in all three phase slots, so PhaseId returns
        // the same unit whatever the phase.
        m_bannerID = {units::kBanner, units::kBanner, units::kBanner};
        m_interstitialID = {units::kInterstitial, units::kInterstitial, units::kInterstitial};
        m_rewardedID = units::kRewarded;
        m_rewardedInterstitialID = units::kRewardedInterstitial;
        m_appOpenAdID = units::kAppOpen;
    } else if (manager) {
        m_bannerID = manager->AdmobBannerID();
        m_interstitialID = manager->AdmobInterstitialID();
        m_rewardedID = engine::TrimWhiteSpace(manager->AdmobRewardedID());
        m_rewardedInterstitialID = engine::TrimWhiteSpace(manager->AdmobRewardedInterstitialID());
        m_appOpenAdID = engine::TrimWhiteSpace(manager->AdmobAppOpenAdID());
    }
    // Listeners hear that no format is ready before the SDK starts, so their state begins from a
    // known value.
    for (AdFormat format : kAllAdFormats) OnAdStateChanged->Raise(format, false);
    InitGoogleMobileAdsSDK();
}

void AdmobAdsSystem::InitGoogleMobileAdsSDK() {
    if (m_isSDKInitialized) return;
    Log("Initializing Google Mobile Ads...", AdLogContext::GENERAL);
    const AdsManager* manager = Manager();
    // The families profile tags every request both ways, wherever the user lives.
    const bool families = manager && FamiliesProfile::IsOn(*manager);
    // The families profile implies the child-directed tag; without it the manager's own setting
    // decides. The result also drives the "G" rating limit and the value of the consent-age tag
    // below.
    const bool childDirected = families || (manager && manager->TagForChildDirectedTreatment());
    sdk::admob::RequestConfiguration configuration;
    configuration.tagForChildDirectedTreatment = childDirected;
    if (childDirected) configuration.maxAdContentRating = "G";
    // The tag is written only for the families profile or a user under GDPR, and otherwise keeps
    // its default. With the profile on it is true; for a GDPR user without the profile it follows
    // the manager's child-directed setting, so it can be an explicit false.
    if (families || (manager && manager->IsUserUnderGDPR())) configuration.tagForUnderAgeOfConsent = childDirected;
    // Consent and the request configuration are handed over before Initialize, so they are in
    // place when the SDK starts up.
    MediatedNetworksUserConsent::SetConsent();
    sdk::admob::MobileAds::SetRequestConfiguration(configuration);
    // The callback carries a Self handle and not a raw `this`, because initialization may finish
    // after the adapter has gone.
    Self self(this);
    sdk::admob::MobileAds::Initialize(
        [self](const sdk::admob::InitializationStatus& status) { HandleInitCompleteAction(self, status); });
}

void AdmobAdsSystem::OnInitComplete() {
    Log("[OnGMAInitializedEvent]: version " + sdk::admob::MobileAds::PluginVersion(), AdLogContext::GENERAL);
    // The flag is set before the banner call and the event, so a listener that asks for an ad at
    // once passes the initialization checks.
    m_isSDKInitialized = true;
    // A banner type recorded before the SDK was ready is shown now, with its collapsible choice
    // kept.
    if (m_currentBanner != BannerType::NONE) ShowBanner(m_currentBanner == BannerType::COLLAPSIBLE);
    OnSDKInitialized->Raise();
}

bool AdmobAdsSystem::IsSDKInitialized() const { return m_isSDKInitialized; }

sdk::admob::AdRequest AdmobAdsSystem::RequestBuilder(bool collapsibleBanner) const {
    sdk::admob::AdRequest request;
    const AdsManager* manager = Manager();
    // The "npa" extra asks AdMob for non-personalized ads.
    if (manager && manager->TagForChildDirectedTreatment()) request.extras["npa"] = "1";
    if (collapsibleBanner && manager) {
        // The collapsible extra names the screen edge the banner is anchored to, so only the top
        // and bottom positions get one; at any other position the request stays that of a plain
        // banner.
        const sdk::admob::AdPosition position = manager->AdmobBannerPosition();
        if (position == sdk::admob::AdPosition::Bottom) request.extras["collapsible"] = "bottom";
        else if (position == sdk::admob::AdPosition::Top) request.extras["collapsible"] = "top";
    }
    return request;
}

// ---- Load requests ----

void AdmobAdsSystem::RequestInterstitial() {
    constexpr AdLogContext c = AdLogContext::INTERSTITIAL;
    if (!m_isSDKInitialized) return Log("Admob SDK not initialized. Request interstitial cancelled", c);
    if (!IsUsingAdFormat(AdFormat::INTERSTITIAL))
        return Log("Interstitial is not enabled. Request interstitial cancelled", c);
    if (IsInterstitialAdLoaded()) return Log("Interstitial already loaded. Request interstitial cancelled", c);
    // This slot is shared with the app-open ad, so a load of either kind in flight cancels this
    // request.
    if (m_currentRequest) return Log("Interstitial already requested and waiting for response", c);
    Log("Requesting interstitial...", c);
    // The stamp is taken when the request goes out, not when it is answered, so a failed load also
    // waits a full interval before OnFrame tries again.
    m_lastTimeInterAdRequested = Now();
    if (m_interstitialAd) m_interstitialAd->Destroy();
    const std::optional<AdPhase> phase = Phase();
    Log(phase ? ToString(*phase) : std::string(), c);
    Self self(this);
    sdk::admob::InterstitialAd::Load(PhaseId(m_interstitialID), RequestBuilder(false),
                                     [self](std::unique_ptr<sdk::admob::InterstitialAd> ad, const LoadError& error) {
                                         InterstitialHandleOnRequestResult(self, std::move(ad), error);
                                     });
    // Marking the slot after Load relies on the result being handled later as a posted job. A
    // result handled inside Load would be followed by this line, and the slot would stay taken.
    m_currentRequest = AdFormat::INTERSTITIAL;
}

void AdmobAdsSystem::RequestAppOpenAd() {
    constexpr AdLogContext c = AdLogContext::APP_OPEN_AD;
    if (!IsUsingAdFormat(AdFormat::APP_OPEN_AD)) return Log("OpenAppAd is not enabled. Request AppOpenAd cancelled", c);
    // An ad that has grown too old counts as not loaded, so it passes this check and is destroyed
    // and replaced below.
    if (IsAppOpenAdLoaded()) return Log("OpenAppAd already loaded. Request AppOpenAd cancelled", c);
    if (m_currentRequest) return Log("AppOpenAd already requested and waiting for response", c);
    Log("Requesting App Open Ad...", c);
    m_lastTimeAppOpenAdRequested = Now();
    if (m_appOpenAd) m_appOpenAd->Destroy();
    Self self(this);
    // The app-open ad has one id for all phases, so PhaseId is not used here.
    sdk::admob::AppOpenAd::Load(m_appOpenAdID, RequestBuilder(false),
                                [self](std::unique_ptr<sdk::admob::AppOpenAd> ad, const LoadError& error) {
                                    AppOpenAdHandleOnRequestResult(self, std::move(ad), error);
                                });
    m_currentRequest = AdFormat::APP_OPEN_AD;
}

void AdmobAdsSystem::RequestRewardedAd() {
    constexpr AdLogContext c = AdLogContext::REWARDED;
    if (!m_isSDKInitialized) return Log("Admob SDK not initialized. Request rewarded ad cancelled", c);
    if (!IsUsingAdFormat(AdFormat::REWARDED)) return Log("Rewarded is not enabled. Request rewarded cancelled", c);
    // Rewarded ads have their own flag and can load beside an interstitial or app-open ad. An ad
    // already loaded is not checked for here: OnFrame does that first, and another caller must do
    // the same, or the ready ad is destroyed below.
    if (m_rewardedRequested) return Log("Rewarded ad already requested and waiting for response", c);
    Log("Requesting rewarded ad...", c);
    m_lastTimeRewardedAdRequested = Now();
    if (m_rewardedAd) m_rewardedAd->Destroy();
    Self self(this);
    sdk::admob::RewardedAd::Load(m_rewardedID, RequestBuilder(false),
                                 [self](std::unique_ptr<sdk::admob::RewardedAd> ad, const LoadError& error) {
                                     RewardedHandleOnRequestResult(self, std::move(ad), error);
                                 });
    m_rewardedRequested = true;
}

void AdmobAdsSystem::RequestRewardedInterstitialAd() {
    constexpr AdLogContext c = AdLogContext::REWARDED_INTERSTITIAL;
    if (!m_isSDKInitialized) return Log("Admob SDK not initialized. Request rewarded interstitial ad cancelled", c);
    if (!IsUsingAdFormat(AdFormat::REWARDED_INTERSTITIAL))
        return Log("Rewarded is not enabled. Request rewarded interstitial cancelled", c);
    // As with the rewarded ad, only a pending load stops this request; OnFrame makes sure
    // beforehand that no loaded ad is thrown away.
    if (m_rewardedInterstitialRequested) return Log("Rewarded ad already requested and waiting for response", c);
    Log("Requesting rewarded interstitial ad...", c);
    m_lastTimeRewardedInterstitialAdRequested = Now();
    if (m_rewardedInterstitialAd) m_rewardedInterstitialAd->Destroy();
    Self self(this);
    sdk::admob::RewardedInterstitialAd::Load(
        m_rewardedInterstitialID, RequestBuilder(false),
        [self](std::unique_ptr<sdk::admob::RewardedInterstitialAd> ad, const LoadError& error) {
            RewardedInterstitialHandleOnRequestResult(self, std::move(ad), error);
        });
    m_rewardedInterstitialRequested = true;
}

// ---- Per-frame reload ----

void AdmobAdsSystem::OnFrame() {
    if (!m_isSDKInitialized) return;
    // One look at the manager per frame: this runs every frame for the whole game.
    const AdsManager* manager = Manager();
    if (!manager) return;
    const float now = Now();
    const float interval = manager->TimeBetweenAdRequests();
    // All formats are measured against the same clock reading and interval; only the time of their
    // last request differs.
    auto due = [&](float lastRequest) { return AdPacing::ReloadDue(now, lastRequest, interval); };
    // The no-ads phase stops only interstitial and app-open loads. The rewarded kinds below keep
    // loading in every phase.
    if (!m_currentRequest && Phase() != AdPhase::NO_ADS) {
        // The showing flag matters because an ad on screen is still held here, and a new request
        // would destroy it.
        if (manager->UseInterstitial() && due(m_lastTimeInterAdRequested) && !m_currentRequest &&
            !IsInterstitialAdLoaded() && !m_interstitialShowing)
            RequestInterstitial();
        // The slot is tested again because the interstitial request just above may have taken it.
        // When both are due, the interstitial therefore goes first and the app-open ad waits for a
        // later frame.
        if (manager->UseAppOpenAd() && due(m_lastTimeAppOpenAdRequested) && !m_currentRequest && !IsAppOpenAdLoaded() &&
            !m_appOpenShowing)
            RequestAppOpenAd();
    }
    if (manager->UseRewarded() && due(m_lastTimeRewardedAdRequested) && !m_rewardedRequested && !IsRewardedAdLoaded() &&
        !m_rewardedShowing)
        RequestRewardedAd();
    if (manager->UseRewardedInterstitial() && due(m_lastTimeRewardedInterstitialAdRequested) &&
        !m_rewardedInterstitialRequested && !IsRewardedInterstitialAdLoaded() && !m_rewardedInterstitialShowing)
        RequestRewardedInterstitialAd();
}

// ---- Queries and shows ----

bool AdmobAdsSystem::IsInterstitialAdLoaded() const { return m_interstitialAd && m_interstitialAd->CanShowAd(); }
bool AdmobAdsSystem::IsRewardedAdLoaded() const { return m_rewardedAd && m_rewardedAd->CanShowAd(); }
bool AdmobAdsSystem::IsRewardedInterstitialAdLoaded() const {
    return m_rewardedInterstitialAd && m_rewardedInterstitialAd->CanShowAd();
}

// Age is measured on the UTC clock, the clock of m_appOpenAdLoadTime, and not on the game time of
// Now. A stale ad is refused by ShowAppOpenAd and replaced by OnFrame.
bool AdmobAdsSystem::IsAppOpenAdLoaded() const {
    if (!m_appOpenAd || !m_appOpenAd->CanShowAd()) return false;
    return AdPacing::IsAppOpenAdFresh(m_appOpenAdLoadTime, UtcNow());
}

// Applies the same four conditions as ShowInterstitialAd without logging or changing anything.
// Keep the two in step, or callers will be promised an ad that is then cancelled.
bool AdmobAdsSystem::WillInterstitialBeShown() const {
    return m_isSDKInitialized && IsUsingAdFormat(AdFormat::INTERSTITIAL) && FullScreenIntervalPassed() &&
           IsInterstitialAdLoaded();
}

void AdmobAdsSystem::ShowInterstitialAd() {
    constexpr AdLogContext c = AdLogContext::INTERSTITIAL;
    if (!m_isSDKInitialized) return Log("Admob SDK not initialized. Show interstitial cancelled", c);
    if (!IsUsingAdFormat(AdFormat::INTERSTITIAL))
        return Log("Interstitial is not enabled. Show interstitial cancelled", c);
    // Of the show methods here, only this one waits for the full-screen interval; the rewarded and
    // app-open ads are shown without it.
    if (!FullScreenIntervalPassed())
        return Log("Max interstitial interval has not been reached. Show interstitial cancelled", c);
    if (!IsInterstitialAdLoaded()) return Log("Interstitial not loaded. Show interstitial cancelled", c);
    // Showing the ad can make the app pause and resume. The mark, set before Show, lets
    // ShowAppOpenAd recognize that resume and skip it.
    m_appPausedInternally = true;
    Log("Interstitial is loaded -> Showing interstitial...", c);
    m_interstitialShowing = true;
    m_interstitialAd->Show();
}

void AdmobAdsSystem::ShowRewarded() {
    constexpr AdLogContext c = AdLogContext::REWARDED;
    if (!m_isSDKInitialized) return Log("Admob SDK not initialized. Show rewarded ad cancelled", c);
    if (!IsUsingAdFormat(AdFormat::REWARDED)) return Log("Rewarded ad is not enabled. Show rewarded ad cancelled", c);
    if (!IsRewardedAdLoaded()) return Log("Rewarded ad not loaded. Show rewarded ad cancelled", c);
    m_appPausedInternally = true;
    Log("Rewarded ad is loaded -> Showing rewarded ad...", c);
    // Set before Show, so that OnFrame does not request a new rewarded ad, and so destroy this
    // one, while it is on screen.
    m_rewardedShowing = true;
    Self self(this);
    m_rewardedAd->Show([self](const sdk::admob::Reward& reward) { RewardedHandleUserEarnedReward(self, reward); });
}

void AdmobAdsSystem::ShowRewardedInterstitial() {
    constexpr AdLogContext c = AdLogContext::REWARDED_INTERSTITIAL;
    if (!m_isSDKInitialized) return Log("Admob SDK not initialized. Show rewarded interstitial ad cancelled", c);
    if (!IsUsingAdFormat(AdFormat::REWARDED_INTERSTITIAL))
        return Log("Rewarded Interstitial ad is not enabled. Show rewarded interstitialad cancelled", c);
    if (!IsRewardedInterstitialAdLoaded())
        return Log("Rewarded Interstitial ad not loaded. Show rewarded interstitial ad cancelled", c);
    // Nothing is marked until every check has passed, so a cancelled show does not suppress the
    // next app-open ad.
    m_appPausedInternally = true;
    Log("Rewarded Interstitial ad is loaded -> Showing rewarded interstitial ad...", c);
    m_rewardedInterstitialShowing = true;
    Self self(this);
    m_rewardedInterstitialAd->Show(
        [self](const sdk::admob::Reward& reward) { RewardedInterstitialHandleUserEarnedReward(self, reward); });
}

void AdmobAdsSystem::ShowAppOpenAd() {
    constexpr AdLogContext c = AdLogContext::APP_OPEN_AD;
    if (!IsUsingAdFormat(AdFormat::APP_OPEN_AD)) return Log("AppOpenAd is not enabled. Show AppOpenAd cancelled", c);
    if (m_isShowingAppOpenAd) return Log("AppOpenAd is already being shown. Show AppOpenAd cancelled", c);
    // The mark is good for one skip and is used up here. It is tested before the loaded check, so
    // it is cleared even when no app-open ad is ready; the two returns above leave it standing.
    if (m_appPausedInternally) {
        Log("App paused internally/intentionally. Show AppOpenAd cancelled", c);
        m_appPausedInternally = false;
        return;
    }
    if (!IsAppOpenAdLoaded()) return Log("AppOpenAd ad not loaded. Show AppOpenAd cancelled", c);
    // The manager's start-up check is switched off only once an ad is about to be shown, so a
    // cancelled attempt leaves it on.
    if (AdsManager* manager = Manager()) manager->m_checkForAppOpenAdAtStartup = false;
    Log("AppOpenAd is loaded -> Showing AppOpenAd...", c);
    m_appOpenShowing = true;
    m_appOpenAd->Show();
}

void AdmobAdsSystem::SetAppPausedInternally() { m_appPausedInternally = true; }

// Only a resume can lead to an app-open ad. When m_appJustLaunchedPause is set, it swallows one
// resume and clears itself; later resumes go on to ShowAppOpenAd, which makes the remaining
// checks.
void AdmobAdsSystem::OnAppPause(bool paused) {
    if (!IsUsingAdFormat(AdFormat::APP_OPEN_AD) || paused) return;
    if (m_appJustLaunchedPause) {
        m_appJustLaunchedPause = false;
        return;
    }
    ShowAppOpenAd();
}

// Does nothing before the SDK is ready. Otherwise it destroys whatever ads are held, then reports
// each format as not ready, so that listeners do not go on offering an ad that is gone.
void AdmobAdsSystem::ShutDown() {
    if (!m_isSDKInitialized) return;
    if (m_currentBanner != BannerType::NONE) DestroyBanner();
    if (m_bannerAd) m_bannerAd->Destroy();
    if (m_interstitialAd) m_interstitialAd->Destroy();
    if (m_rewardedAd) m_rewardedAd->Destroy();
    if (m_rewardedInterstitialAd) m_rewardedInterstitialAd->Destroy();
    if (m_appOpenAd) m_appOpenAd->Destroy();
    for (AdFormat format : kAllAdFormats) OnAdStateChanged->Raise(format, false);
}

}  // namespace Vantorel
