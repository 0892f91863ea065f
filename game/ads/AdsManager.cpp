#include "game/ads/AdsManager.h"

#include <algorithm>
#include <cmath>

#include "engine/app/App.h"
#include "engine/core/Object.h"
#include "engine/services/Log.h"

namespace Vantorel {

void AdsManager::OnCreate() {
    if (Instance.Get()) {
        engine::Destroy(this);
        return;
    }
    Instance = engine::Ref<AdsManager>(this);
}

// Without an ad network every query answers false or 0 and every show does nothing.

void AdsManager::ShowBanner(bool collapsible) {
    m_currentBanner = collapsible ? BannerType::COLLAPSIBLE : BannerType::NORMAL;
    Record(collapsible ? "ShowBanner(true)" : "ShowBanner(false)");
}

void AdsManager::HideBanner() {
    m_currentBanner = BannerType::NONE;
    Record("HideBanner");
}

void AdsManager::DestroyBanner() {
    m_currentBanner = BannerType::NONE;
    Record("DestroyBanner");
}

bool AdsManager::IsBannerShowing() const { return false; }
bool AdsManager::ShouldShowBanner() const { return false; }
float AdsManager::GetBannerHeight() const { return 0; }
bool AdsManager::IsInterstitialAdLoaded() const { return false; }
bool AdsManager::WillInterstitialBeShown() const { return false; }
void AdsManager::ShowInterstitialAd() { Record("ShowInterstitialAd"); }
bool AdsManager::IsRewardedAdLoaded() const { return false; }

void AdsManager::ShowRewarded() {
    m_rewardedCallback = nullptr;
    Record("ShowRewarded");
}

void AdsManager::ShowRewarded(std::function<void()> callback) {
    m_rewardedCallback = std::move(callback);
    Record("ShowRewarded");
}

bool AdsManager::IsRewardedInterstitialAdLoaded() const { return false; }
void AdsManager::ShowRewardedInterstitial() { Record("ShowRewardedInterstitial"); }

void AdsManager::ShowRewardedInterstitial(std::function<void()> callback) {
    m_rewardedCallback = std::move(callback);
    Record("ShowRewardedInterstitial");
}

bool AdsManager::IsAppOpenAdLoaded() const { return false; }
void AdsManager::ShowAppOpenAd() { Record("ShowAppOpenAd"); }
void AdsManager::SetAppPausedInternally() {}
void AdsManager::ShowConsentForm() {}

bool AdsManager::IsUsingAdFormat(AdFormat adFormat) const {
    switch (adFormat) {
        case AdFormat::INTERSTITIAL: return m_useInterstitial;
        case AdFormat::REWARDED: return m_useRewarded;
        case AdFormat::REWARDED_INTERSTITIAL: return m_useRewardedInterstitial;
        case AdFormat::APP_OPEN_AD: return m_useAppOpenAd;
        default: return m_useBanner;
    }
}

bool AdsManager::IsTablet() {
    const engine::DeviceInfo& device = engine::Device();
    const float w = static_cast<float>(device.screenWidth);
    const float h = static_cast<float>(device.screenHeight);
    const float ratio = std::max(w, h) / std::min(w, h);
    const float diagonal = std::sqrt((w / device.dpi) * (w / device.dpi) + (h / device.dpi) * (h / device.dpi));
    return ratio < 2.0f && diagonal > 6.5f;
}

void AdsManager::Log(const std::string& text, AdLogContext context, bool showPlatformLog) {
    if (showPlatformLog) engine::Log::Info(text);
    OnLogSent->Raise(text, context);
}

}  // namespace Vantorel
