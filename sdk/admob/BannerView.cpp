/*
 * Runs one banner of the simulated AdMob network: a load puts a record of the banner on the
 * simulator's screen and sends a request, and the answer and later screen events come back as
 * handler calls. The view, its request callback and the record's sink share one state block, so a
 * late event still finds valid memory once the view is gone. The destroyed flag in that block
 * silences such events, and after it is set, loading, showing and hiding do nothing.
 */
#include "sdk/admob/BannerView.h"

#include "sdk/admob/MobileAds.h"
#include "sdk/admob/SimulatedServing.h"
#include "sdk/adsim/AdSim.h"

namespace sdk::admob {

struct BannerView::State {
    std::string unit;
    AdSize size;
    AdPosition position;
    AdRequest request;
    bool destroyed = false;
    bool visible = true;
    // Turns true with the first successful answer and is not reset by a failed refresh, so
    // response information stays available after one.
    bool loaded = false;
    // Id of the load in flight, or 0 when there is none to cancel.
    long long pending = 0;
    BannerViewEvents events;

    // The banner on the simulated screen, when it is this view's.
    adsim::ShownAd* OnScreen() const {
        // The simulator hands out one current banner, which another view may have replaced; the
        // owner address tells whose it is.
        adsim::ShownAd* banner = adsim::AdSim::Get().Banner();
        return banner && banner->owner == this ? banner : nullptr;
    }
};

BannerView::BannerView(std::string unit, AdSize size, AdPosition position) : state_(std::make_shared<State>()) {
    state_->unit = std::move(unit);
    state_->size = size;
    state_->position = position;
}

BannerView::~BannerView() { Destroy(); }

namespace {

// Callers pass lambdas that capture their locals by reference, so this relies on RunOnWorker
// finishing the call before it returns.
void Raise(const std::shared_ptr<BannerView::State>& state, const std::function<void()>& call) {
    if (!state->destroyed) adsim::RunOnWorker(call);
}

// Delivers a load answer to the view: loaded (first load or refresh) or failed.
void DeliverLoad(const std::shared_ptr<BannerView::State>& state, const adsim::Answer& answer) {
    state->pending = 0;
    if (state->destroyed) return;
    const BannerViewEvents& on = state->events;
    // An empty unit id fails the load even when the answer is ok, and its message wins over the
    // answer's own error text.
    if (state->unit.empty() || !answer.ok) {
        const LoadAdError error{3, state->unit.empty() ? "Invalid ad unit id" : answer.errorText};
        Raise(state, [&] {
            if (on.OnBannerAdLoadFailed) on.OnBannerAdLoadFailed(error);
        });
        return;
    }
    state->loaded = true;
    if (adsim::ShownAd* shown = state->OnScreen()) shown->loaded = true;
    Raise(state, [&] {
        if (on.OnBannerAdLoaded) on.OnBannerAdLoaded();
    });
}

}  // namespace

void BannerView::LoadAd(const AdRequest& request) {
    if (state_->destroyed) return;
    state_->request = request;
    adsim::AdSim& sim = adsim::AdSim::Get();
    if (state_->pending) sim.Cancel(state_->pending);
    auto state = state_;
    adsim::ShownAd shown;
    shown.network = "ADMOB";
    shown.format = "BANNER";
    shown.visible = state->visible;
    // The record goes on screen before the answer arrives: false on a first load until DeliverLoad
    // sets it, true at once on a reload after an earlier success.
    shown.loaded = state->loaded;
    // Center counts as not top, just like the three bottom positions.
    shown.top = state->position == AdPosition::Top || state->position == AdPosition::TopLeft ||
                state->position == AdPosition::TopRight;
    shown.owner = state.get();
    // Returns whether the event was understood, not whether a handler ran: true even for a
    // destroyed view, false for an unknown name or a paid argument that does not parse.
    shown.sink = [state](const std::string& event, const std::string& argument) {
        const BannerViewEvents& on = state->events;
        if (event == "impression") {
            Raise(state, [&] {
                if (on.OnAdImpressionRecorded) on.OnAdImpressionRecorded();
            });
        } else if (event == "click") {
            Raise(state, [&] {
                if (on.OnAdClicked) on.OnAdClicked();
            });
            // The ad's page covers the app and the player comes back.
            adsim::AdSim::NotifyPause(true);
            adsim::AdSim::NotifyPause(false);
        } else if (event == "open") {
            Raise(state, [&] {
                if (on.OnAdFullScreenContentOpened) on.OnAdFullScreenContentOpened();
            });
        } else if (event == "close") {
            Raise(state, [&] {
                if (on.OnAdFullScreenContentClosed) on.OnAdFullScreenContentClosed();
            });
        } else if (event == "paid") {
            AdValue value;
            if (!SimulatedServing::ParsePaid(argument, value)) return false;
            Raise(state, [&] {
                if (on.OnAdPaid) on.OnAdPaid(value);
            });
        } else {
            return false;
        }
        return true;
    };
    sim.SetBanner(shown);
    // The hook holds the state weakly, so it does not keep a view's state alive by itself; a
    // refresh that finds the state gone is dropped.
    sim.bannerRefresh = [weak = std::weak_ptr<State>(state)](const adsim::Answer& answer) {
        if (auto s = weak.lock()) DeliverLoad(s, answer);
    };
    state_->pending = sim.Request(
        "ADMOB", false, "BANNER", state_->unit, [state](const adsim::Answer& answer) { DeliverLoad(state, answer); },
        adsim::AdSim::kLoadDelay, MobileAds::RequestTags(state_->request));
}

void BannerView::Show() {
    if (state_->destroyed) return;
    state_->visible = true;
    if (adsim::ShownAd* shown = state_->OnScreen()) shown->visible = true;
}

void BannerView::Hide() {
    if (state_->destroyed) return;
    state_->visible = false;
    if (adsim::ShownAd* shown = state_->OnScreen()) shown->visible = false;
}

void BannerView::Destroy() {
    if (state_->destroyed) return;
    state_->destroyed = true;
    state_->events = {};
    adsim::AdSim& sim = adsim::AdSim::Get();
    if (state_->pending) sim.Cancel(state_->pending);
    state_->pending = 0;
    // Clears the screen and the refresh hook only when the banner there is this view's; a newer
    // view's banner stays untouched.
    if (state_->OnScreen()) {
        sim.SetBanner(std::nullopt);
        sim.bannerRefresh = nullptr;
    }
}

bool BannerView::IsDestroyed() const { return state_->destroyed; }

std::optional<ResponseInfo> BannerView::GetResponseInfo() const {
    if (state_->destroyed || !state_->loaded) return std::nullopt;
    return ResponseInfo{SimulatedServing::kServingAdapter};
}

BannerViewEvents& BannerView::Events() { return state_->events; }
const std::string& BannerView::Unit() const { return state_->unit; }
const AdSize& BannerView::Size() const { return state_->size; }
AdPosition BannerView::Position() const { return state_->position; }
const AdRequest& BannerView::LastRequest() const { return state_->request; }

}  // namespace sdk::admob
