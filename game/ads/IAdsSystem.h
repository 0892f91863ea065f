#pragma once

#include "game/ads/AdEnums.h"

namespace Vantorel {

// An ad-network adapter as the ads manager drives it. Every call runs on the main thread.
class IAdsSystem {
public:
    virtual ~IAdsSystem() = default;

    // Constant per adapter; the manager branches on it.
    virtual AdNetwork NetworkName() const = 0;
    // Starts the network's SDK; called at most once, only while IsSDKInitialized() is false.
    // The adapter raises its SDKInitialized list when the SDK is ready.
    virtual void Initialize() = 0;
    virtual bool IsSDKInitialized() const = 0;
    // The game currently wants a banner.
    virtual bool ShouldShowBanner() const = 0;
    virtual bool IsBannerShowing() const = 0;
    // Banner height as a fraction of the screen height; 0 when banners are not in use.
    virtual float GetBannerHeight() const = 0;
    // Shows a banner, loading one if needed; `collapsible` is honoured by AdMob only.
    virtual void ShowBanner(bool collapsible) = 0;
    // Hides the banner; it stays loaded.
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;
    // The SDK is ready, interstitials are in use, the fullscreen interval has passed and an
    // interstitial is loaded.
    virtual bool WillInterstitialBeShown() const = 0;
    virtual bool IsInterstitialAdLoaded() const = 0;
    // Shows the interstitial when WillInterstitialBeShown() holds; otherwise logs why not.
    virtual void ShowInterstitialAd() = 0;
    virtual bool IsRewardedAdLoaded() const = 0;
    // Shows the rewarded ad if loaded; RewardEarned follows when the user earns the reward.
    virtual void ShowRewarded() = 0;
};

}  // namespace Vantorel
