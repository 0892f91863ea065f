/*
 * Passes the game's ad calls to the network adapter in place, recording the show, hide and destroy
 * calls first. Banner, interstitial and app-open requests stop here during NO_ADS, while rewarded
 * ones go through in every phase. The banner the game wants is remembered apart from what the
 * adapter shows, so a reset can bring it back. Without an adapter, requests are dropped and
 * queries answer false or zero.
 */
#include "game/ads/AdsManager.h"

#include <algorithm>
#include <cmath>

#include "engine/app/App.h"
#include "engine/core/Object.h"
#include "engine/services/Log.h"
#include "game/ads/FamiliesProfile.h"
#include "game/ads/admob/AdmobAdsSystem.h"
#include "game/ads/levelplay/LevelPlayAdsSystem.h"

namespace Vantorel {

// The facade: how each game call maps onto the adapter and the phase.

IAdsSystem* AdsManager::AdsSystem() const { return m_adsSystemBehaviour ? m_adsSystem : nullptr; }

// Null without an adapter or when another network serves, so callers of the AdMob-only formats
// need a single null test.
AdmobAdsSystem* AdsManager::Admob() const {
    IAdsSystem* system = AdsSystem();
    if (!system || system->NetworkName() != AdNetwork::ADMOB) return nullptr;
    return dynamic_cast<AdmobAdsSystem*>(system);
}

// Recording is kept out of RequestBanner so that a replay after a reset does not appear as a call
// by the game.
void AdsManager::ShowBanner(bool collapsible) {
    Record(collapsible ? "ShowBanner(true)" : "ShowBanner(false)");
    RequestBanner(collapsible);
}

void AdsManager::RequestBanner(bool collapsible) {
    // Stored before the checks, so a request refused by the phase, a running reset or a lack of
    // adapter is still known to ReplayWantedBanner.
    m_currentBanner = collapsible ? BannerType::COLLAPSIBLE : BannerType::NORMAL;
    IAdsSystem* system = AdsSystem();
    if (IsPhase(AdPhase::NO_ADS) || m_isBannerResetRunning || !system) return;
    // Only AdMob is asked for a collapsible banner; another network gets false, while
    // `m_currentBanner` still says COLLAPSIBLE.
    system->ShowBanner(system->NetworkName() == AdNetwork::ADMOB ? collapsible : false);
}

void AdsManager::HideBanner() {
    Record("HideBanner");
    // Cleared ahead of the phase check, so a banner hidden during a reset does not return when the
    // reset ends.
    m_currentBanner = BannerType::NONE;
    if (IsPhase(AdPhase::NO_ADS)) return;
    if (IAdsSystem* system = AdsSystem()) system->HideBanner();
}

void AdsManager::DestroyBanner() {
    Record("DestroyBanner");
    m_currentBanner = BannerType::NONE;
    if (IsPhase(AdPhase::NO_ADS)) return;
    if (IAdsSystem* system = AdsSystem()) system->DestroyBanner();
}

bool AdsManager::IsBannerShowing() const {
    IAdsSystem* system = AdsSystem();
    return system && system->IsBannerShowing();
}

bool AdsManager::ShouldShowBanner() const {
    IAdsSystem* system = AdsSystem();
    return system && system->ShouldShowBanner();
}

float AdsManager::GetBannerHeight() const {
    IAdsSystem* system = AdsSystem();
    return system ? system->GetBannerHeight() : 0.0f;
}

// During NO_ADS this is false even if the adapter holds a loaded ad, in line with
// ShowInterstitialAd, which would refuse it.
bool AdsManager::IsInterstitialAdLoaded() const {
    IAdsSystem* system = AdsSystem();
    return !IsPhase(AdPhase::NO_ADS) && system && system->IsInterstitialAdLoaded();
}

bool AdsManager::WillInterstitialBeShown() const {
    IAdsSystem* system = AdsSystem();
    return !IsPhase(AdPhase::NO_ADS) && system && system->WillInterstitialBeShown();
}

void AdsManager::ShowInterstitialAd() {
    Record("ShowInterstitialAd");
    IAdsSystem* system = AdsSystem();
    if (IsPhase(AdPhase::NO_ADS) || !system) return;
    system->ShowInterstitialAd();
}

bool AdsManager::IsRewardedAdLoaded() const {
    IAdsSystem* system = AdsSystem();
    return system && system->IsRewardedAdLoaded();
}

void AdsManager::ShowRewarded() {
    Record("ShowRewarded");
    // Drops the callback of an earlier call, so that it is not left in place for this ad.
    m_rewardedCallback = nullptr;
    if (IAdsSystem* system = AdsSystem()) system->ShowRewarded();
}

void AdsManager::ShowRewarded(std::function<void()> callback) {
    Record("ShowRewarded(callback)");
    // Set before the adapter is asked, so it is already in place if the adapter reports back
    // during the call. There is one slot for all rewarded calls, and a new call replaces the
    // previous callback.
    m_rewardedCallback = std::move(callback);
    if (IAdsSystem* system = AdsSystem()) system->ShowRewarded();
}

bool AdsManager::IsRewardedInterstitialAdLoaded() const {
    AdmobAdsSystem* admob = Admob();
    return admob && admob->IsRewardedInterstitialAdLoaded();
}

void AdsManager::ShowRewardedInterstitial() {
    Record("ShowRewardedInterstitial");
    AdmobAdsSystem* admob = Admob();
    if (!admob) return;
    // Reached only with AdMob serving; otherwise the stored callback stays as it was.
    m_rewardedCallback = nullptr;
    admob->ShowRewardedInterstitial();
}

void AdsManager::ShowRewardedInterstitial(std::function<void()> callback) {
    Record("ShowRewardedInterstitial(callback)");
    m_rewardedCallback = std::move(callback);
    // The rewarded ad of either network, not the rewarded interstitial.
    if (IAdsSystem* system = AdsSystem()) system->ShowRewarded();
}

bool AdsManager::IsAppOpenAdLoaded() const {
    if (IsPhase(AdPhase::NO_ADS)) return false;
    AdmobAdsSystem* admob = Admob();
    return admob && admob->IsAppOpenAdLoaded();
}

void AdsManager::ShowAppOpenAd() {
    Record("ShowAppOpenAd");
    if (IsPhase(AdPhase::NO_ADS)) return;
    if (AdmobAdsSystem* admob = Admob()) admob->ShowAppOpenAd();
}

// No phase check here, so an ad already on screen is reported whatever the phase.
bool AdsManager::IsAppOpenAdShowing() const {
    AdmobAdsSystem* admob = Admob();
    return admob && admob->m_appOpenShowing;
}

void AdsManager::SetAppPausedInternally() {
    if (AdmobAdsSystem* admob = Admob()) admob->SetAppPausedInternally();
}

bool AdsManager::IsUsingAdFormat(AdFormat adFormat) const {
    switch (adFormat) {
        case AdFormat::INTERSTITIAL: return m_useInterstitial;
        case AdFormat::REWARDED: return m_useRewarded;
        case AdFormat::REWARDED_INTERSTITIAL: return m_useRewardedInterstitial;
        case AdFormat::APP_OPEN_AD: return UseAppOpenAd();
        // Takes BANNER and also any value outside the enumeration.
        default: return m_useBanner;
    }
}

// The families profile overrides the configured switch, so ask this method rather than read
// `m_useAppOpenAd`.
bool AdsManager::UseAppOpenAd() const { return m_useAppOpenAd && !FamiliesProfile::IsOn(*this); }

float AdsManager::TimeBetweenFullScreenAdShow() const {
    return FamiliesProfile::FullScreenInterval(m_adsInfo.TimeBetweenFullScreenAds, FamiliesProfile::IsOn(*this));
}

bool AdsManager::HasFullScreenIntervalPassed(double now) const {
    // `now` must come from the same clock as the stored time. As a float it grows coarser with
    // running time: near 100000 seconds the steps are about 0.008 s.
    return AdPacing::FullScreenIntervalPassed(static_cast<float>(now), m_lastTimeFullScreenAdShown,
                                              TimeBetweenFullScreenAdShow());
}

bool AdsManager::IsTablet() {
    const engine::DeviceInfo& device = engine::Device();
    return IsTablet(device.screenWidth, device.screenHeight, device.dpi);
}

bool AdsManager::IsTablet(int width, int height, float dpi) { return AdPacing::IsTablet(width, height, dpi); }

void AdsManager::Log(const std::string& text, AdLogContext context, bool showPlatformLog) {
    // The flag governs the platform log alone; listeners of OnLogSent get the line either way.
    if (showPlatformLog) engine::Log::Info(text);
    OnLogSent->Raise(text, context);
}

// Banner reset: destroy, wait 5 s, show the wanted banner again.

void AdsManager::StartBannerReset() { StartSequence(ResetBannerSystem()); }

engine::Sequence AdsManager::ResetBannerSystem() {
    // While this is set, RequestBanner only notes what is wanted. ShowBanner(true) two seconds
    // into the wait stores COLLAPSIBLE, and the banner is requested when the five seconds are
    // over.
    m_isBannerResetRunning = true;
    // Calls the adapter directly, because the manager's own DestroyBanner would set the wanted
    // banner to NONE and leave nothing to replay.
    if (IAdsSystem* system = AdsSystem()) system->DestroyBanner();
    co_await engine::WaitSeconds(5);
    // Must come before the replay, since RequestBanner returns early while the flag is set.
    m_isBannerResetRunning = false;
    ReplayWantedBanner();
}

void AdsManager::ReplayWantedBanner() {
    // Going through RequestBanner applies the phase and adapter checks afresh, so the replay may
    // still show nothing.
    if (m_currentBanner != BannerType::NONE) RequestBanner(m_currentBanner == BannerType::COLLAPSIBLE);
}

}  // namespace Vantorel
