/*
 * Runs the AdMob banner through request, show, hide, destroy and retry. m_currentBanner holds what
 * the game wants, while the running, loaded and showing flags hold how far the SDK view has come.
 * ShowBanner stores the wish and has RequestBanner build the view; the view's events return
 * through posted jobs, among them the Banner...Job methods here. A load that fails with no banner
 * showing starts BannerRetrySequence, which tears the view down, waits and requests again if a
 * banner is still wanted.
 */
#include <algorithm>

#include "engine/app/App.h"
#include "game/ads/AdPacing.h"
#include "game/ads/AdsManager.h"
#include "game/ads/admob/AdmobAdsSystem.h"

namespace Vantorel {

bool AdmobAdsSystem::ShouldShowBanner() const { return m_currentBanner != BannerType::NONE; }
bool AdmobAdsSystem::IsBannerShowing() const { return m_isBannerShowing; }

float AdmobAdsSystem::GetBannerHeight() const {
    const AdsManager* manager = Manager();
    if (!manager || !manager->UseBanner()) return 0;
    const engine::DeviceInfo& device = engine::Device();
    return AdPacing::AdmobBannerHeight(manager->AdmobBannerSize() == BannerSize::ADAPTIVE, AdsManager::IsTablet(),
                                       device.screenHeight, device.dpi);
}

void AdmobAdsSystem::ShowBanner(bool collapsible) {
    constexpr AdLogContext c = AdLogContext::BANNER;
    if (!IsUsingAdFormat(AdFormat::BANNER)) return Log("Not using banners. Show banner cancelled", c);
    // Stored before the SDK check, so the wish survives the early return below and is there for
    // BannerLoadedJob and BannerRetrySequence to read.
    m_currentBanner = collapsible ? BannerType::COLLAPSIBLE : BannerType::NORMAL;
    Log("Banner ENABLED", c);
    if (!m_isSDKInitialized) return Log("SDK not initialized. Show banner cancelled", c);
    if (!m_isBannerSystemRunning) return RequestBanner(collapsible);
    if (m_isBannerLoaded) {
        if (m_bannerAd) m_bannerAd->Show();
        OnBannerShown->Raise();
    }
    Log("Banner already requested (banner system running). Show banner cancelled", c);
}

void AdmobAdsSystem::RequestBanner(bool collapsible) {
    constexpr AdLogContext c = AdLogContext::BANNER;
    if (!m_isSDKInitialized || m_isBannerSystemRunning) return;
    // Set before the view is built, so further calls stop at the guard above until DestroyBanner
    // or BannerRetrySequence clears it.
    m_isBannerSystemRunning = true;
    Log("Requesting banner...", c);
    const std::optional<AdPhase> phase = Phase();
    Log(phase ? ToString(*phase) : std::string(), c);
    const AdsManager* manager = Manager();
    const sdk::admob::AdPosition position = manager ? manager->AdmobBannerPosition() : sdk::admob::AdPosition::Bottom;
    m_bannerAd = std::make_unique<sdk::admob::BannerView>(PhaseId(m_bannerID), GetBannerSize(), position);
    sdk::admob::BannerViewEvents& on = m_bannerAd->Events();
    Self self(this);
    on.OnBannerAdLoaded = [self] { BannerHandleOnLoaded(self); };
    on.OnBannerAdLoadFailed = [self](const sdk::admob::LoadAdError& error) { BannerHandleOnFailedToLoad(self, error); };
    on.OnAdImpressionRecorded = [self] { BannerHandleOnImpressionRecorded(self); };
    on.OnAdClicked = [self] { BannerHandleOnClicked(self); };
    on.OnAdFullScreenContentOpened = [self] { BannerHandleOnOpened(self); };
    on.OnAdFullScreenContentClosed = [self] { BannerHandleOnClosed(self); };
    on.OnAdPaid = [self](const sdk::admob::AdValue& value) { BannerHandleOnPaidEvent(self, value); };
    // The load starts last, once the handlers are in place, so that no result is missed.
    m_bannerAd->LoadAd(RequestBuilder(collapsible));
}

sdk::admob::AdSize AdmobAdsSystem::GetBannerSize() const {
    const AdsManager* manager = Manager();
    if (!manager || manager->AdmobBannerSize() == BannerSize::ADAPTIVE) {
        const engine::DeviceInfo& device = engine::Device();
        // Takes 160 dpi as density 1: a width of 1080 pixels at 320 dpi gives 1080 / 2 = 540. A
        // dpi of 0 counts as density 1, which avoids a division by zero.
        const float density = device.dpi > 0 ? device.dpi / 160.0f : 1.0f;
        return sdk::admob::AdSize::AnchoredAdaptive(static_cast<int>(static_cast<float>(device.screenWidth) / density));
    }
    return AdsManager::IsTablet() ? sdk::admob::AdSize::Leaderboard() : sdk::admob::AdSize::Banner();
}

void AdmobAdsSystem::HideBanner() {
    constexpr AdLogContext c = AdLogContext::BANNER;
    // Hiding keeps the view and its loaded and running flags, so a later ShowBanner can show the
    // same view without a new request.
    m_currentBanner = BannerType::NONE;
    Log("Banner HIDDEN", c);
    if (!m_isSDKInitialized) return Log("Admob SDK not initialized. Hide banner cancelled", c);
    m_isBannerShowing = false;
    if (m_bannerAd) m_bannerAd->Hide();
}

void AdmobAdsSystem::DestroyBanner() {
    constexpr AdLogContext c = AdLogContext::BANNER;
    // A waiting retry is stopped first, so it cannot wake up and act on the state reset below.
    if (m_bannerRequest.IsRunning()) StopSequence(m_bannerRequest);
    m_currentBanner = BannerType::NONE;
    Log("Banner DISABLED", c);
    m_isBannerSystemRunning = false;
    m_isBannerShowing = false;
    m_isBannerLoaded = false;
    OnAdStateChanged->Raise(AdFormat::BANNER, false);
    if (m_isSDKInitialized) {
        Log("Banner destroyed", c);
        if (m_bannerAd) m_bannerAd->Destroy();
    }
}

engine::Sequence AdmobAdsSystem::BannerRetrySequence() {
    Log("Banner temporarily DISABLED", AdLogContext::BANNER);
    // Must be cleared, or the RequestBanner call at the end would stop at its guard. If ShowBanner
    // makes a request during the wait, the flag is set again and that last call does nothing.
    m_isBannerSystemRunning = false;
    m_isBannerShowing = false;
    if (m_bannerAd) m_bannerAd->Destroy();
    m_isBannerLoaded = false;
    OnAdStateChanged->Raise(AdFormat::BANNER, false);
    const AdsManager* manager = Manager();
    co_await engine::WaitSeconds(manager ? manager->TimeBetweenAdRequests() : 0.0f);
    // The wish is read after the wait, so a HideBanner in the meantime cancels the retry and a
    // changed banner type is used.
    if (m_currentBanner != BannerType::NONE) RequestBanner(m_currentBanner == BannerType::COLLAPSIBLE);
}

// ---- Banner callback jobs ----

void AdmobAdsSystem::BannerLoadedJob() {
    Log("[Banner.OnLoadedEvent]", AdLogContext::BANNER);
    m_isBannerLoaded = true;
    OnAdStateChanged->Raise(AdFormat::BANNER, true);
    OnBannerLoaded->Raise();
    // The game may have hidden the banner while it was loading; it then stays loaded but out of
    // sight.
    m_isBannerShowing = m_currentBanner != BannerType::NONE;
    if (m_currentBanner == BannerType::NONE) {
        if (m_bannerAd) m_bannerAd->Hide();
    } else {
        if (m_bannerAd) m_bannerAd->Show();
        OnBannerShown->Raise();
    }
}

void AdmobAdsSystem::BannerFailedToLoadJob(const sdk::admob::LoadAdError& error) {
    Log("[Banner.OnFailedToLoadEvent]: " + error.ToString(), AdLogContext::BANNER);
    OnBannerFailedToLoad->Raise();
    // A failure while a banner is showing leaves that view alone, since the retry would destroy
    // it.
    if (!m_isBannerShowing) m_bannerRequest = StartSequence(BannerRetrySequence());
}

void AdmobAdsSystem::BannerClickedJob() {
    Log("[Banner.OnClickedEvent]", AdLogContext::BANNER);
    m_appPausedInternally = true;
    OnBannerClicked->Raise();
}

void AdmobAdsSystem::BannerPaidJob(const sdk::admob::AdValue& value) {
    Log("[Banner.OnPaidEvent]", AdLogContext::BANNER);
    if (OnPaidEvent->Empty()) return;
    std::optional<sdk::admob::ResponseInfo> info;
    if (m_bannerAd) info = m_bannerAd->GetResponseInfo();
    OnPaidEvent->Raise(value, info ? info->mediationAdapterClassName : std::string());
}

}  // namespace Vantorel
