#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/admob/AdTypes.h"

namespace sdk::admob {

// What a banner view reports, each on a worker thread of the SDK.
struct BannerViewEvents {
    std::function<void()> OnBannerAdLoaded;
    std::function<void(const LoadAdError&)> OnBannerAdLoadFailed;
    std::function<void()> OnAdImpressionRecorded;
    std::function<void()> OnAdClicked;
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(const AdValue&)> OnAdPaid;
};

// A banner view of the simulated network. Every load, the first and each refresh, reports
// through the same loaded event. Destroying it leaves an inert object (nothing on screen, no
// response information, no events; a second destroy does nothing).
class BannerView {
public:
    BannerView(std::string unit, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();
    bool IsDestroyed() const;
    std::optional<ResponseInfo> GetResponseInfo() const;
    BannerViewEvents& Events();

    const std::string& Unit() const;
    const AdSize& Size() const;
    AdPosition Position() const;
    // The request of the last load (its extras tell a collapsible banner).
    const AdRequest& LastRequest() const;

    // The view's state, shared with the simulated screen.
    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace sdk::admob
