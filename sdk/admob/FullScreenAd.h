#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/admob/AdTypes.h"

namespace sdk::admob {

// What a shown full-screen ad reports, each on a worker thread of the SDK.
struct FullScreenAdEvents {
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void(const std::optional<AdError>&)> OnAdFullScreenContentFailed;
    std::function<void()> OnAdImpressionRecorded;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void()> OnAdClicked;
    std::function<void(const AdValue&)> OnAdPaid;
};

// A loaded full-screen ad of the simulated network. Destroying it leaves an inert object:
// it cannot be shown, has no response information and raises nothing; a second destroy does
// nothing. Freeing the object without destroying it only lets go of it: an ad still on
// screen goes on reporting to the handlers it was given.
class FullScreenAd {
public:
    FullScreenAd(std::string format, std::string unit);
    virtual ~FullScreenAd();
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    // Loaded, not yet shown and not destroyed.
    bool CanShowAd() const;
    void Destroy();
    bool IsDestroyed() const;
    std::optional<ResponseInfo> GetResponseInfo() const;
    // The handlers; set them on the main thread before the ad is shown.
    FullScreenAdEvents& Events();
    const std::string& Unit() const;

protected:
    // Puts the ad on screen; a rewarded format passes what to call when the reward is earned.
    void ShowAd(std::function<void(const Reward&)> onReward);

private:
    struct State;
    std::shared_ptr<State> state_;
};

class InterstitialAd final : public FullScreenAd {
public:
    explicit InterstitialAd(std::string unit) : FullScreenAd("INTERSTITIAL", std::move(unit)) {}
    static void Load(const std::string& unit, const AdRequest& request,
                     std::function<void(std::unique_ptr<InterstitialAd>, const std::optional<LoadAdError>&)> callback);
    void Show() { ShowAd({}); }
};

class RewardedAd final : public FullScreenAd {
public:
    explicit RewardedAd(std::string unit) : FullScreenAd("REWARDED", std::move(unit)) {}
    static void Load(const std::string& unit, const AdRequest& request,
                     std::function<void(std::unique_ptr<RewardedAd>, const std::optional<LoadAdError>&)> callback);
    void Show(std::function<void(const Reward&)> onReward) { ShowAd(std::move(onReward)); }
};

class RewardedInterstitialAd final : public FullScreenAd {
public:
    explicit RewardedInterstitialAd(std::string unit) : FullScreenAd("REWARDED_INTERSTITIAL", std::move(unit)) {}
    static void Load(
        const std::string& unit, const AdRequest& request,
        std::function<void(std::unique_ptr<RewardedInterstitialAd>, const std::optional<LoadAdError>&)> callback);
    void Show(std::function<void(const Reward&)> onReward) { ShowAd(std::move(onReward)); }
};

class AppOpenAd final : public FullScreenAd {
public:
    explicit AppOpenAd(std::string unit) : FullScreenAd("APP_OPEN_AD", std::move(unit)) {}
    static void Load(const std::string& unit, const AdRequest& request,
                     std::function<void(std::unique_ptr<AppOpenAd>, const std::optional<LoadAdError>&)> callback);
    void Show() { ShowAd({}); }
};

}  // namespace sdk::admob
