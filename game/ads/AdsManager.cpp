#include "game/ads/AdsManager.h"

#include "engine/core/Object.h"

namespace Vantorel {

void AdsManager::OnCreate() {
    if (Instance.Get()) {
        engine::Destroy(this);
        return;
    }
    Instance = engine::Ref<AdsManager>(this);
}

void AdsManager::OnDestroy() {}

// Without an ad network every query answers false or 0 and every show does nothing.

void AdsManager::ShowBanner(bool collapsible) { Record(collapsible ? "ShowBanner(true)" : "ShowBanner(false)"); }
void AdsManager::HideBanner() { Record("HideBanner"); }
void AdsManager::DestroyBanner() { Record("DestroyBanner"); }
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

}  // namespace Vantorel
