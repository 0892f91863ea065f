#include "game/ads/admob/AdmobAdsSystem.h"

namespace Vantorel {

// Placeholders until the adapter is built: the SDK never starts and nothing is loaded.

void AdmobAdsSystem::Initialize() {}
bool AdmobAdsSystem::IsSDKInitialized() const { return false; }
bool AdmobAdsSystem::ShouldShowBanner() const { return false; }
bool AdmobAdsSystem::IsBannerShowing() const { return false; }
float AdmobAdsSystem::GetBannerHeight() const { return 0; }
void AdmobAdsSystem::ShowBanner(bool /*collapsible*/) {}
void AdmobAdsSystem::HideBanner() {}
void AdmobAdsSystem::DestroyBanner() {}
bool AdmobAdsSystem::WillInterstitialBeShown() const { return false; }
bool AdmobAdsSystem::IsInterstitialAdLoaded() const { return false; }
void AdmobAdsSystem::ShowInterstitialAd() {}
bool AdmobAdsSystem::IsRewardedAdLoaded() const { return false; }
void AdmobAdsSystem::ShowRewarded() {}
bool AdmobAdsSystem::IsRewardedInterstitialAdLoaded() const { return false; }
void AdmobAdsSystem::ShowRewardedInterstitial() {}
bool AdmobAdsSystem::IsAppOpenAdLoaded() const { return false; }
void AdmobAdsSystem::ShowAppOpenAd() {}
void AdmobAdsSystem::SetAppPausedInternally() {}
void AdmobAdsSystem::ShutDown() {}

}  // namespace Vantorel
