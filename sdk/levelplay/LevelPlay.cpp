/*
 * Plays an ad network on top of AdSim: each init or load becomes an AdSim request, and its answer
 * updates the shared SdkState and then raises a LevelPlayEvents event. Showing a full-screen ad
 * uses up its ready flag and registers a sink with AdSim, through which the later events of that
 * ad come back here. Interstitial and banner loads do nothing until the init answer has arrived.
 * Rewarded video has no load call: it is requested after init and again whenever a rewarded show
 * closes or fails.
 */
#include "sdk/levelplay/LevelPlay.h"

#include <charconv>
#include <map>

#include "engine/app/App.h"
#include "engine/core/ClassWide.h"
#include "engine/services/FloatChars.h"
#include "sdk/adsim/AdSim.h"

namespace sdk::levelplay {

namespace {

// The SDK's own state for the running app.
struct SdkState {
    std::map<std::string, std::string> metaData;
    // Set by the init answer, while initRequested is set by the call itself, so a second Init
    // during the wait is already ignored.
    bool initialized = false;
    bool initRequested = false;
    bool interstitialReady = false;
    bool rewardedAvailable = false;
    // True while a rewarded request is in flight, which keeps it to one at a time.
    bool rewardedRequested = false;
    bool bannerExists = false;
    // Kept apart from the banner itself, so a HideBanner before the first load makes the banner
    // start hidden.
    bool bannerVisible = true;
    bool paused = false;
    // The id of the banner request still awaited, or 0 when there is none to cancel.
    long long bannerPending = 0;
    // Goes up at each creation and each destruction of the banner, so an answer can be matched to
    // the banner it was asked for.
    long long bannerGeneration = 0;
};

// Its address also serves as the owner mark of the banner handed to AdSim.
engine::ClassWide<SdkState> sdkState{};

SdkState& S() { return sdkState.Get(); }

// Fills the impression record with fixed values apart from the revenue.
ImpressionData Impression(std::optional<double> revenue, const std::string& format) {
    ImpressionData data;
    data.revenue = revenue;
    data.adUnit = format;
    data.adNetwork = "simulated";
    data.instanceId = "0";
    data.instanceName = "Simulated";
    data.auctionId = "sim-auction";
    data.placement = "DefaultPlacement";
    return data;
}

// Accepts "none" as a valid record without revenue. Otherwise the whole text must be a number:
// "0.0012" gives 0.0012, while "0.0012x" leaves a character unread and is refused. On refusal
// `revenue` is left as it was.
bool ParseRevenue(const std::string& argument, std::optional<double>& revenue) {
    if (argument == "none") {
        revenue.reset();
        return true;
    }
    double value = 0;
    auto [end, error] = engine::FloatFromChars(argument.data(), argument.data() + argument.size(), value);
    if (error != std::errc() || end != argument.data() + argument.size()) return false;
    revenue = value;
    return true;
}

void RequestRewarded();

// What a load asks of the network: LevelPlay knows the child-directed flag only (from the
// "is_child_directed" metadata); it has no content rating, under-age tag or collapsible banner.
std::string RequestTags() {
    const auto flag = S().metaData.find("is_child_directed");
    // Only the exact text "true" counts as yes; a value such as "TRUE" or "1" reads as no, and a
    // missing key as unset.
    const std::string childDirected = flag == S().metaData.end() ? "unset" : (flag->second == "true" ? "yes" : "no");
    return "child-directed=" + childDirected + " rating=- under-age=- collapsible=-";
}

// The events of a shown interstitial or rewarded video, as the runner names them.
bool FullScreenEvent(const std::string& format, const std::string& event, const std::string& argument) {
    adsim::AdSim& core = adsim::AdSim::Get();
    const bool rewarded = format == "REWARDED";
    auto leave = [&] {
        // Read before the record is cleared, since the flag lives in it. The resume notice goes
        // out only if "open" had paused the app, so an ad that fails before opening sends none.
        const bool paused = core.FullScreen() && core.FullScreen()->paused;
        core.ClearFullScreen();
        if (paused) adsim::AdSim::NotifyPause(false);
        if (rewarded) RequestRewarded();
    };
    if (event == "open") {
        (rewarded ? LevelPlayEvents::RewardedVideoOnAdOpened : LevelPlayEvents::InterstitialOnAdOpened)->Raise();
        // The record is looked up again after the event, as a handler may have changed it. The
        // flag keeps a repeated "open" from pausing the app twice.
        if (core.FullScreen() && !core.FullScreen()->paused) {
            core.FullScreen()->paused = true;
            adsim::AdSim::NotifyPause(true);
        }
    } else if (event == "showok" && !rewarded) {
        LevelPlayEvents::InterstitialOnAdShowSucceeded->Raise();
    } else if (event == "impression") {
        // The network reports impressions through its revenue record only.
    } else if (event == "click") {
        (rewarded ? LevelPlayEvents::RewardedVideoOnAdClicked : LevelPlayEvents::InterstitialOnAdClicked)->Raise();
    } else if (event == "reward" && rewarded) {
        // Marked before the event is raised, so handlers already see the reward as given.
        if (core.FullScreen()) core.FullScreen()->rewardGiven = true;
        LevelPlayEvents::RewardedVideoOnAdRewarded->Raise();
    } else if (event == "close") {
        (rewarded ? LevelPlayEvents::RewardedVideoOnAdClosed : LevelPlayEvents::InterstitialOnAdClosed)->Raise();
        leave();
    } else if (event == "showfail") {
        const LevelPlayError error{1, argument};
        (rewarded ? LevelPlayEvents::RewardedVideoOnAdShowFailed : LevelPlayEvents::InterstitialOnAdShowFailed)
            ->Raise(error);
        leave();
    } else if (event == "unavailable" && rewarded) {
        // Only withdraws the ad; no new request starts here.
        S().rewardedAvailable = false;
        LevelPlayEvents::RewardedVideoOnAdUnavailable->Raise();
    } else if (event == "paid") {
        std::optional<double> revenue;
        if (!ParseRevenue(argument, revenue)) return false;
        LevelPlayEvents::OnImpressionDataReady->Raise(Impression(revenue, format));
    } else {
        // Reached by unknown names and by events of the other format, such as "reward" for an
        // interstitial or "showok" for a rewarded video.
        return false;
    }
    return true;
}

void RequestRewarded() {
    if (S().rewardedRequested) return;
    S().rewardedRequested = true;
    adsim::AdSim::Get().Request(
        "LEVELPLAY", false, "REWARDED", "-",
        [](const adsim::Answer& answer) {
            // Both flags are settled before the event, so a handler that shows the ad at once
            // finds it available, and the end of that show can request the next one.
            S().rewardedRequested = false;
            S().rewardedAvailable = answer.ok;
            if (answer.ok) LevelPlayEvents::RewardedVideoOnAdAvailable->Raise();
            else LevelPlayEvents::RewardedVideoOnAdUnavailable->Raise();
        },
        adsim::AdSim::kLoadDelay, RequestTags());
}

void ShowFullScreen(const std::string& format) {
    adsim::AdSim& sim = adsim::AdSim::Get();
    adsim::ShownAd shown;
    shown.network = "LEVELPLAY";
    shown.format = format;
    shown.shownAt = engine::App::Current().Time().now;
    // The format is captured by value because the sink is called after this function has returned.
    shown.sink = [format](const std::string& event, const std::string& argument) {
        return FullScreenEvent(format, event, argument);
    };
    sim.SetFullScreen(shown);
    // The ad is registered first, so these events find its sink. Automatic mode plays the opening,
    // the interstitial's success and a paid record of 0.0012; in other modes nothing is sent from
    // here.
    if (sim.GetMode() == adsim::Mode::Automatic) {
        sim.SendEvent(format, "open", "");
        if (format == "INTERSTITIAL") sim.SendEvent(format, "showok", "");
        sim.SendEvent(format, "paid", "0.0012");
    }
}

void DeliverBanner(long long generation, const adsim::Answer& answer) {
    // Drops answers meant for an earlier banner. A first load runs as generation 1; destroying
    // makes it 2 and the next load 3, so a late answer carrying 1 no longer matches.
    if (!S().bannerExists || generation != S().bannerGeneration) return;
    S().bannerPending = 0;
    // A failed load leaves the banner in place, and the next LoadBanner reuses it.
    if (!answer.ok) {
        LevelPlayEvents::BannerOnAdLoadFailed->Raise(LevelPlayError{606, answer.errorText});
        return;
    }
    if (adsim::ShownAd* banner = adsim::AdSim::Get().Banner()) banner->loaded = true;
    LevelPlayEvents::BannerOnAdLoaded->Raise();
}

bool BannerEvent(const std::string& event, const std::string& argument) {
    if (event == "click") {
        LevelPlayEvents::BannerOnAdClicked->Raise();
        // A click is played as leaving the app and coming straight back, so the pause must precede
        // the resume.
        adsim::AdSim::NotifyPause(true);
        adsim::AdSim::NotifyPause(false);
    } else if (event == "open") {
        LevelPlayEvents::BannerOnAdScreenPresented->Raise();
    } else if (event == "close") {
        LevelPlayEvents::BannerOnAdScreenDismissed->Raise();
    } else if (event == "leftapp") {
        LevelPlayEvents::BannerOnAdLeftApplication->Raise();
    } else if (event == "impression") {
    } else if (event == "paid") {
        std::optional<double> revenue;
        if (!ParseRevenue(argument, revenue)) return false;
        LevelPlayEvents::OnImpressionDataReady->Raise(Impression(revenue, "BANNER"));
    } else {
        return false;
    }
    return true;
}

}  // namespace

void LevelPlay::SetMetaData(const std::string& key, const std::string& value) { S().metaData[key] = value; }

std::string LevelPlay::GetMetaData(const std::string& key) {
    auto it = S().metaData.find(key);
    return it == S().metaData.end() ? std::string() : it->second;
}

void LevelPlay::ValidateIntegration() {}

// The app key is not used. Repeated calls are ignored, and the answer completes initialization
// whether or not it reports success.
void LevelPlay::Init(const std::string&) {
    if (S().initRequested) return;
    S().initRequested = true;
    adsim::AdSim::Get().Request(
        "LEVELPLAY", true, "", "",
        [](const adsim::Answer&) {
            // Set before the event, because a handler that loads an ad right away would otherwise
            // be turned away by the initialized check.
            S().initialized = true;
            LevelPlayEvents::OnInitCompleted->Raise();
            RequestRewarded();
        },
        adsim::AdSim::kInitDelay);
}

bool LevelPlay::IsInitialized() { return S().initialized; }

void LevelPlay::LoadInterstitial() {
    // Before initialization the call is ignored without raising a load failure.
    if (!S().initialized) return;
    adsim::AdSim::Get().Request(
        "LEVELPLAY", false, "INTERSTITIAL", "-",
        [](const adsim::Answer& answer) {
            if (answer.ok) {
                S().interstitialReady = true;
                LevelPlayEvents::InterstitialOnAdReady->Raise();
            } else {
                LevelPlayEvents::InterstitialOnAdLoadFailed->Raise(LevelPlayError{509, answer.errorText});
            }
        },
        adsim::AdSim::kLoadDelay, RequestTags());
}

bool LevelPlay::IsInterstitialReady() { return S().interstitialReady; }

void LevelPlay::ShowInterstitial() {
    // Without a loaded ad the failure is raised at once, and the full-screen slot is not touched.
    if (!S().interstitialReady) {
        LevelPlayEvents::InterstitialOnAdShowFailed->Raise(LevelPlayError{520, "No ads to show"});
        return;
    }
    // One load allows one show; a further show needs another LoadInterstitial.
    S().interstitialReady = false;
    ShowFullScreen("INTERSTITIAL");
}

bool LevelPlay::IsRewardedVideoAvailable() { return S().rewardedAvailable; }

void LevelPlay::ShowRewardedVideo() {
    if (!S().rewardedAvailable) {
        LevelPlayEvents::RewardedVideoOnAdShowFailed->Raise(LevelPlayError{520, "No ads to show"});
        return;
    }
    S().rewardedAvailable = false;
    ShowFullScreen("REWARDED");
}

// The size is not used. The position counts only when the banner is created: a later load with
// another position keeps the old one until DestroyBanner.
void LevelPlay::LoadBanner(const AdSize&, BannerPosition position) {
    if (!S().initialized) return;
    adsim::AdSim& sim = adsim::AdSim::Get();
    // A new load replaces the one still awaited, so the two do not both answer.
    if (S().bannerPending) sim.Cancel(S().bannerPending);
    if (!S().bannerExists) {
        S().bannerExists = true;
        ++S().bannerGeneration;
        adsim::ShownAd shown;
        shown.network = "LEVELPLAY";
        shown.format = "BANNER";
        shown.visible = S().bannerVisible;
        shown.top = position == BannerPosition::TopCenter;
        shown.owner = &sdkState;
        shown.sink = BannerEvent;
        sim.SetBanner(shown);
        // Looks up the generation when the refresh runs, so refreshes are accepted for whichever
        // banner exists then.
        sim.bannerRefresh = [](const adsim::Answer& answer) { DeliverBanner(S().bannerGeneration, answer); };
    }
    // Copied into the request, so the answer carries the generation from the time of asking.
    const long long generation = S().bannerGeneration;
    S().bannerPending = sim.Request(
        "LEVELPLAY", false, "BANNER", "-",
        [generation](const adsim::Answer& answer) { DeliverBanner(generation, answer); }, adsim::AdSim::kLoadDelay,
        RequestTags());
}

void LevelPlay::DisplayBanner() {
    // Remembered even when no banner exists, for the next one created.
    S().bannerVisible = true;
    if (adsim::ShownAd* banner = adsim::AdSim::Get().Banner()) banner->visible = true;
}

void LevelPlay::HideBanner() {
    S().bannerVisible = false;
    if (adsim::ShownAd* banner = adsim::AdSim::Get().Banner()) banner->visible = false;
}

void LevelPlay::DestroyBanner() {
    adsim::AdSim& sim = adsim::AdSim::Get();
    if (S().bannerPending) sim.Cancel(S().bannerPending);
    S().bannerPending = 0;
    if (!S().bannerExists) return;
    S().bannerExists = false;
    // Makes any answer still on its way stale, on top of the cancellation above.
    ++S().bannerGeneration;
    sim.SetBanner(std::nullopt);
    sim.bannerRefresh = nullptr;
}

void LevelPlay::OnApplicationPause(bool paused) { S().paused = paused; }
bool LevelPlay::Paused() { return S().paused; }

}  // namespace sdk::levelplay
