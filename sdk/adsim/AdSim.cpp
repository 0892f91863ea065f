/*
 * Holds the requests and shown ads of the simulated networks and moves them along with timers on
 * the timeline. A request waits in one list until a timer, a manual answer or a cancel removes it;
 * whichever comes first wins, since the others no longer find its entry. Timers carry only an id
 * and a weak pointer to the core, so one that outlives its core, request or ad does nothing.
 * Callbacks may call back into the core, so they are moved or copied out before they run.
 */
#include "sdk/adsim/AdSim.h"

#include <algorithm>
#include <thread>

#include "engine/app/App.h"
#include "engine/core/ClassWide.h"
#include "sdk/WorkerThreads.h"
#include "sdk/sim/Timeline.h"

namespace sdk::adsim {

namespace {
// Each app gets a fresh core, made on first use.
engine::ClassWide<std::shared_ptr<AdSim>> current{};
}  // namespace

AdSim& AdSim::Get() {
    if (!current.Get()) current = std::make_shared<AdSim>();
    return *current.Get();
}

void AdSim::Configure(Mode mode, double fillRate, bool closeByPlayer) {
    AdSim& sim = Get();
    sim.mode_ = mode;
    sim.fillRate_ = std::clamp(fillRate, 0.0, 1.0);
    sim.closeByPlayer_ = closeByPlayer;
}

Answer AdSim::Draw(const std::string& network) {
    // A full fill rate answers without using the generators, so such requests leave the later
    // draws unchanged.
    if (fillRate_ >= 1.0) return {};
    if (!seeded_) {
        // Each network draws from its own generator, apart from the game's random source.
        if (sim::Timeline* timeline = sim::Timeline::Current()) {
            admobRandom_ = timeline->Generator("admob");
            levelPlayRandom_ = timeline->Generator("levelplay");
        }
        seeded_ = true;
    }
    std::mt19937& generator = network == "LEVELPLAY" ? levelPlayRandom_ : admobRandom_;
    const double draw = std::uniform_real_distribution<double>(0.0, 1.0)(generator);
    // Draws lie in [0, 1): at a rate of 0.3 a draw of 0.29 fills and 0.3 does not, and at a rate
    // of 0 nothing fills.
    if (draw < fillRate_) return {};
    return {false, "no fill"};
}

long long AdSim::Request(const std::string& network, bool init, const std::string& format, const std::string& unit,
                         std::function<void(const Answer&)> deliver, double delay, std::string tags) {
    PendingRequest request;
    request.id = nextId_++;
    request.network = network;
    request.init = init;
    request.format = format;
    request.unit = unit;
    request.tags = std::move(tags);
    // Drawn here and not at delivery, so the sequence of draws follows the order of the requests,
    // whatever their delays. An initialization draws nothing and keeps the default answer, which
    // is ok.
    if (!init) request.automatic = Draw(network);
    request.deliver = std::move(deliver);
    pending_.push_back(std::move(request));
    const long long id = pending_.back().id;
    sim::Timeline* timeline = sim::Timeline::Current();
    if (mode_ == Mode::Automatic && timeline) {
        std::weak_ptr<AdSim> self = current.Get();
        timeline->AtMain(delay, [self, id] {
            if (auto core = self.lock()) core->AnswerById(id);
        });
    }
    return id;
}

void AdSim::Cancel(long long id) {
    std::erase_if(pending_, [id](const PendingRequest& r) { return r.id == id; });
}

bool AdSim::AnswerInit(const Answer& answer) {
    auto it = std::find_if(pending_.begin(), pending_.end(), [](const PendingRequest& r) { return r.init; });
    if (it == pending_.end()) return false;
    // Take the callback and erase the entry before calling: the callback may add or cancel
    // requests, which would invalidate the iterator.
    auto deliver = std::move(it->deliver);
    pending_.erase(it);
    if (deliver) deliver(answer);
    return true;
}

bool AdSim::AnswerLoad(const std::string& format, const Answer& answer) {
    auto it = std::find_if(pending_.begin(), pending_.end(),
                           [&](const PendingRequest& r) { return !r.init && r.format == format; });
    if (it == pending_.end()) {
        if (format == "BANNER" && bannerRefresh && banner_) {
            bannerRefresh(answer);
            return true;
        }
        return false;
    }
    auto deliver = std::move(it->deliver);
    pending_.erase(it);
    if (deliver) deliver(answer);
    return true;
}

void AdSim::AnswerById(long long id) {
    auto it = std::find_if(pending_.begin(), pending_.end(), [id](const PendingRequest& r) { return r.id == id; });
    if (it == pending_.end()) return;
    auto deliver = std::move(it->deliver);
    const Answer answer = it->automatic;
    pending_.erase(it);
    if (deliver) deliver(answer);
}

void AdSim::SetFullScreen(ShownAd ad) {
    // The id marks this one showing, so a timer left over from an earlier ad cannot end a later
    // one.
    ad.showId = nextId_++;
    const long long showId = ad.showId;
    fullScreen_ = std::move(ad);
    sim::Timeline* timeline = sim::Timeline::Current();
    if (mode_ == Mode::Automatic && timeline) {
        std::weak_ptr<AdSim> self = current.Get();
        timeline->AtMain(kFullScreenLength, [self, showId] {
            if (auto core = self.lock()) core->EndOfFullScreen(showId);
        });
    }
}

bool AdSim::SendEvent(const std::string& format, const std::string& event, const std::string& argument) {
    // Any format other than BANNER looks at the full-screen ad, whose format must then match: an
    // event for REWARDED while an INTERSTITIAL is shown returns false.
    ShownAd* ad = format == "BANNER" ? Banner() : FullScreen();
    if (!ad || ad->format != format || !ad->sink) return false;
    // The sink may replace or clear the ad on screen: call a copy.
    AdEventSink sink = ad->sink;
    return sink(event, argument);
}

void AdSim::EndOfFullScreen(long long showId) {
    if (!fullScreen_ || fullScreen_->showId != showId) return;
    // A rewarded ad pays out after its length; headless it then closes at once, as any other
    // full-screen ad does (on the desktop the player closes it).
    const std::string format = fullScreen_->format;
    if ((format == "REWARDED" || format == "REWARDED_INTERSTITIAL") && !fullScreen_->rewardGiven) {
        // Set before the event goes out, because the sink may clear or replace the ad.
        fullScreen_->rewardGiven = true;
        SendEvent(format, "reward", "");
    }
    // Check the id again: the reward's sink may already have closed this ad or shown another,
    // which must not receive this close.
    if (!closeByPlayer_ && fullScreen_ && fullScreen_->showId == showId) SendEvent(format, "close", "");
}

void AdSim::NotifyPause(bool paused) {
    if (engine::App::HasCurrent()) engine::App::Current().Pause(paused);
}

void RunOnWorker(const std::function<void()>& call) {
    std::thread worker = StartWorker(call);
    if (worker.joinable()) worker.join();
}

}  // namespace sdk::adsim
