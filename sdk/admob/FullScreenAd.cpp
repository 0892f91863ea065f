/*
 * Loads and shows the full-screen formats of the simulated AdMob network. One template serves the
 * four load functions: it sends the request and gives the callback either a new ad or an error.
 * Showing hands the simulator a record whose sink turns named events into handler calls and also
 * pauses and resumes the app. The sink shares the ad's state block, so an ad freed while on screen
 * keeps reporting, whereas a destroyed one stays silent.
 */
#include "sdk/admob/FullScreenAd.h"

#include "engine/app/App.h"
#include "sdk/admob/MobileAds.h"
#include "sdk/admob/SimulatedServing.h"
#include "sdk/adsim/AdSim.h"

namespace sdk::admob {

namespace {
// What the automatic mode reports as paid for one impression.
constexpr std::int64_t kAutomaticMicros = 1200;
}  // namespace

struct FullScreenAd::State {
    std::string format;
    std::string unit;
    bool destroyed = false;
    // Set by ShowAd and never reset, so a loaded ad can be shown only once; showing again takes a
    // new load.
    bool shown = false;
    FullScreenAdEvents events;
    std::function<void(const Reward&)> onReward;
};

FullScreenAd::FullScreenAd(std::string format, std::string unit) : state_(std::make_shared<State>()) {
    state_->format = std::move(format);
    state_->unit = std::move(unit);
}

// Letting go of an ad without destroying it (as the adapter does with a closed app-open ad)
// leaves what the network still has of it, such as a late paid event, to arrive.
FullScreenAd::~FullScreenAd() = default;

bool FullScreenAd::CanShowAd() const { return !state_->destroyed && !state_->shown; }

// Silences the ad but leaves the screen alone: a close event that comes later still clears the
// record and resumes the app.
void FullScreenAd::Destroy() {
    if (state_->destroyed) return;
    state_->destroyed = true;
    state_->events = {};
    state_->onReward = nullptr;
}

bool FullScreenAd::IsDestroyed() const { return state_->destroyed; }

// No loaded check is needed as in the banner, since the load path builds an ad only after a good
// answer.
std::optional<ResponseInfo> FullScreenAd::GetResponseInfo() const {
    if (state_->destroyed) return std::nullopt;
    return ResponseInfo{SimulatedServing::kServingAdapter};
}

FullScreenAdEvents& FullScreenAd::Events() { return state_->events; }
const std::string& FullScreenAd::Unit() const { return state_->unit; }

// Does nothing for an ad that was already shown or destroyed; the new reward callback is then
// dropped without being called.
void FullScreenAd::ShowAd(std::function<void(const Reward&)> onReward) {
    if (!CanShowAd()) return;
    auto state = state_;
    state->shown = true;
    state->onReward = std::move(onReward);
    adsim::AdSim& sim = adsim::AdSim::Get();
    adsim::ShownAd shown;
    shown.network = "ADMOB";
    shown.format = state->format;
    shown.shownAt = engine::App::Current().Time().now;
    shown.owner = state.get();
    // Each event runs its handler on a worker thread; a destroyed ad raises nothing.
    shown.sink = [state](const std::string& event, const std::string& argument) {
        adsim::AdSim& core = adsim::AdSim::Get();
        auto raise = [&](const std::function<void()>& call) {
            if (!state->destroyed) adsim::RunOnWorker(call);
        };
        const FullScreenAdEvents& on = state->events;
        auto leave = [&] {
            // The paused flag lives in the record that the next line clears, so it has to be read
            // first. An ad that fails before it opened never paused the app, and so no resume is
            // sent.
            const bool paused = core.FullScreen() && core.FullScreen()->paused;
            core.ClearFullScreen();
            if (paused) adsim::AdSim::NotifyPause(false);
        };
        if (event == "open") {
            raise([&] {
                if (on.OnAdFullScreenContentOpened) on.OnAdFullScreenContentOpened();
            });
            // The flag keeps pause and resume paired: a second open event calls the handler again
            // but does not pause twice. The record is looked up afresh because the handler has run
            // in between.
            if (core.FullScreen() && !core.FullScreen()->paused) {
                core.FullScreen()->paused = true;
                adsim::AdSim::NotifyPause(true);
            }
        } else if (event == "impression") {
            raise([&] {
                if (on.OnAdImpressionRecorded) on.OnAdImpressionRecorded();
            });
        } else if (event == "click") {
            raise([&] {
                if (on.OnAdClicked) on.OnAdClicked();
            });
        } else if (event == "reward") {
            // Only the two rewarded formats accept a reward; for the others the event is reported
            // as not understood.
            if (state->format != "REWARDED" && state->format != "REWARDED_INTERSTITIAL") return false;
            if (core.FullScreen()) core.FullScreen()->rewardGiven = true;
            raise([&] {
                if (state->onReward) state->onReward(Reward{"hint", 1});
            });
        } else if (event == "close") {
            // The handler is raised before leave(), so it comes ahead of the resume notice.
            raise([&] {
                if (on.OnAdFullScreenContentClosed) on.OnAdFullScreenContentClosed();
            });
            leave();
        } else if (event == "showfail") {
            // The event's argument becomes the error message, under the fixed code 1.
            const AdError error{1, argument};
            raise([&] {
                if (on.OnAdFullScreenContentFailed) on.OnAdFullScreenContentFailed(error);
            });
            leave();
        } else if (event == "paid") {
            AdValue value;
            if (!SimulatedServing::ParsePaid(argument, value)) return false;
            raise([&] {
                if (on.OnAdPaid) on.OnAdPaid(value);
            });
        } else {
            return false;
        }
        return true;
    };
    sim.SetFullScreen(shown);
    // Automatic mode plays the start of the show by itself, after SetFullScreen because the open
    // event marks the record as paused. The paid argument here is "1200 USD". No close is sent at
    // this point, so the app stays paused until one arrives.
    if (sim.GetMode() == adsim::Mode::Automatic) {
        sim.SendEvent(state->format, "open", "");
        sim.SendEvent(state->format, "impression", "");
        sim.SendEvent(state->format, "paid", std::to_string(kAutomaticMicros) + " USD");
    }
}

// The callback gets exactly one of the two: an ad with no error, or a null ad with an error.
// Request tags are built at the time of the call, so a later configuration change does not affect
// a load already sent.
template <class Ad>
void LoadFullScreenAd(const std::string& format, const std::string& unit, const AdRequest& request,
                      std::function<void(std::unique_ptr<Ad>, const std::optional<LoadAdError>&)> callback) {
    adsim::AdSim::Get().Request(
        "ADMOB", false, format, unit,
        [unit, callback](const adsim::Answer& answer) {
            // Owns the ad until the callback takes it by move; with an empty callback the ad is
            // freed along with this holder.
            auto ad = std::make_shared<std::unique_ptr<Ad>>();
            std::optional<LoadAdError> error;
            // An empty unit id is the network's own error whatever the answer.
            if (unit.empty()) error = LoadAdError{1, "Invalid ad unit id"};
            else if (!answer.ok) error = LoadAdError{3, answer.errorText};
            else *ad = std::make_unique<Ad>(unit);
            adsim::RunOnWorker([&] {
                if (callback) callback(std::move(*ad), error);
            });
        },
        adsim::AdSim::kLoadDelay, MobileAds::RequestTags(request));
}

// The format named here goes into the load request, while a shown ad reports the one its
// constructor passes in the header; the two literals are equal for each class.
void InterstitialAd::Load(const std::string& unit, const AdRequest& request,
                          std::function<void(std::unique_ptr<InterstitialAd>, const std::optional<LoadAdError>&)> cb) {
    LoadFullScreenAd<InterstitialAd>("INTERSTITIAL", unit, request, std::move(cb));
}

void RewardedAd::Load(const std::string& unit, const AdRequest& request,
                      std::function<void(std::unique_ptr<RewardedAd>, const std::optional<LoadAdError>&)> cb) {
    LoadFullScreenAd<RewardedAd>("REWARDED", unit, request, std::move(cb));
}

void RewardedInterstitialAd::Load(
    const std::string& unit, const AdRequest& request,
    std::function<void(std::unique_ptr<RewardedInterstitialAd>, const std::optional<LoadAdError>&)> cb) {
    LoadFullScreenAd<RewardedInterstitialAd>("REWARDED_INTERSTITIAL", unit, request, std::move(cb));
}

void AppOpenAd::Load(const std::string& unit, const AdRequest& request,
                     std::function<void(std::unique_ptr<AppOpenAd>, const std::optional<LoadAdError>&)> cb) {
    LoadFullScreenAd<AppOpenAd>("APP_OPEN_AD", unit, request, std::move(cb));
}

}  // namespace sdk::admob
