#include "game/ads/levelplay/LevelPlayAdsSystem.h"

namespace Vantorel {

// Placeholders until the adapter is built: the SDK never starts and nothing is loaded.

void LevelPlayAdsSystem::Initialize() {}
bool LevelPlayAdsSystem::IsSDKInitialized() const { return false; }
bool LevelPlayAdsSystem::ShouldShowBanner() const { return false; }
bool LevelPlayAdsSystem::IsBannerShowing() const { return false; }
float LevelPlayAdsSystem::GetBannerHeight() const { return 0; }
void LevelPlayAdsSystem::ShowBanner(bool /*collapsible*/) {}
void LevelPlayAdsSystem::HideBanner() {}
void LevelPlayAdsSystem::DestroyBanner() {}
bool LevelPlayAdsSystem::WillInterstitialBeShown() const { return false; }
bool LevelPlayAdsSystem::IsInterstitialAdLoaded() const { return false; }
void LevelPlayAdsSystem::ShowInterstitialAd() {}
bool LevelPlayAdsSystem::IsRewardedAdLoaded() const { return false; }
void LevelPlayAdsSystem::ShowRewarded() {}

}  // namespace Vantorel
