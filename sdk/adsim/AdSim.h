#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace sdk::adsim {

// How the simulated networks answer: by themselves on game time, or only when told (the
// runner's adsim commands).
enum class Mode { Automatic, Manual };

// The answer to a pending request: an ad (or a finished initialization), or an error.
struct Answer {
    bool ok = true;
    std::string errorText;  // the error's text form when not ok
};

// One request a simulated network has not answered yet.
struct PendingRequest {
    long long id = 0;
    std::string network;  // "ADMOB" or "LEVELPLAY"
    bool init = false;
    std::string format;  // "BANNER", "INTERSTITIAL", ...; empty for an initialization
    std::string unit;    // ad unit id, "-" when the network has none
    // What the request asks of the network, as "name=value" words: child-directed, content
    // rating, under-age, collapsible and the network's further extras ("-" where the network
    // has no such tag).
    std::string tags;
    Answer automatic;  // automatic mode: the answer drawn at the request
    // Delivers the answer; runs on the main thread, inside a frame or a runner command.
    std::function<void(const Answer&)> deliver;
};

// What an ad on screen understands, as the runner's `adsim FORMAT EVENT` words: open,
// impression, click, reward, close, showfail TEXT, paid ARGS, and the network's own.
// Returns false for an event the ad does not know or a malformed argument.
using AdEventSink = std::function<bool(const std::string& event, const std::string& argument)>;

// An ad the simulated network shows: a full-screen ad of one format, or the banner.
struct ShownAd {
    std::string network;
    std::string format;
    double shownAt = 0;
    bool rewardGiven = false;
    bool visible = true;          // banner: shown or hidden
    bool loaded = false;          // banner: has an ad to show
    bool top = false;             // banner: at the top of the screen
    bool paused = false;          // full-screen: the app was sent to the background when it opened
    const void* owner = nullptr;  // the SDK object behind it
    long long showId = 0;
    AdEventSink sink;
};

// The one core both simulated ad networks share: pending requests answered automatically
// after a fixed delay of game time (on the stand-ins' timeline) or by hand, the share of
// loads that fill drawn from each network's own generator, and the ads on screen. Main
// thread only; a network that calls back on other threads does so inside `deliver` and the
// sinks. Without an installed timeline nothing is answered by itself.
class AdSim {
public:
    // Game-time delays of automatic mode.
    static constexpr double kInitDelay = 0.2;
    static constexpr double kLoadDelay = 0.3;
    static constexpr double kFullScreenLength = 5.0;

    static AdSim& Get();
    // A fresh core for a new app: nothing pending, nothing shown.
    // Sets how requests are answered; the generators come from the installed timeline.
    static void Configure(Mode mode, double fillRate, bool closeByPlayer);

    Mode GetMode() const { return mode_; }
    double FillRate() const { return fillRate_; }
    // On the desktop the player closes full-screen ads; headless they close by themselves.
    bool ClosedByPlayer() const { return closeByPlayer_; }

    // Adds a request. In automatic mode its answer is drawn now (a load fills with the fill
    // rate's chance, else fails with "no fill") and delivered on the main thread at the first
    // frame at or after `delay` seconds of game time.
    long long Request(const std::string& network, bool init, const std::string& format, const std::string& unit,
                      std::function<void(const Answer&)> deliver, double delay, std::string tags = {});
    // Drops a request that will never be answered (its ad object went away).
    void Cancel(long long id);
    const std::vector<PendingRequest>& Pending() const { return pending_; }
    // Answers the oldest pending initialization, or the oldest load of `format`; false when
    // there is none.
    bool AnswerInit(const Answer& answer);
    bool AnswerLoad(const std::string& format, const Answer& answer);

    // The full-screen ad on screen and the banner, or none.
    ShownAd* FullScreen() { return fullScreen_ ? &*fullScreen_ : nullptr; }
    ShownAd* Banner() { return banner_ ? &*banner_ : nullptr; }
    void SetFullScreen(ShownAd ad);
    void ClearFullScreen() { fullScreen_.reset(); }
    void SetBanner(std::optional<ShownAd> ad) { banner_ = std::move(ad); }
    // Handles the runner's event for the ad of `format` on screen (the banner for "BANNER").
    bool SendEvent(const std::string& format, const std::string& event, const std::string& argument);

    // Refreshes of a loaded banner when nothing is pending (runner's `adsim load BANNER`).
    std::function<void(const Answer&)> bannerRefresh;

    // Sends the platform's pause or resume notification, as a phone does when a full-screen ad
    // or an ad's page covers the app.
    static void NotifyPause(bool paused);

private:
    Answer Draw(const std::string& network);
    void AnswerById(long long id);
    void EndOfFullScreen(long long showId);

    Mode mode_ = Mode::Automatic;
    double fillRate_ = 1.0;
    bool closeByPlayer_ = false;
    std::mt19937 admobRandom_;
    std::mt19937 levelPlayRandom_;
    bool seeded_ = false;
    long long nextId_ = 1;
    std::vector<PendingRequest> pending_;
    std::optional<ShownAd> fullScreen_;
    std::optional<ShownAd> banner_;
};

// Runs `call` on a worker thread of the simulated SDK and returns once it has finished, so
// that what the call posts is queued before the caller goes on.
void RunOnWorker(const std::function<void()>& call);

}  // namespace sdk::adsim
