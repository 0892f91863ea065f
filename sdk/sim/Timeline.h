#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <random>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/ClassWide.h"
#include "engine/services/MainThreadQueue.h"

// The fixed game-time timeline shared by the platform stand-ins (analytics, consent, the ad
// networks, the native watchers), so that a headless run with the same seed and script has
// the same timeline on every machine, however fast frames are stepped.
//
// Use: the program's wiring makes one Timeline with the engine's main-thread queue, a game
// clock and the run's seed, installs it with Timeline::Install and calls Tick() once every
// frame on the main thread (the scene set-up puts a small behaviour on the persistent
// managers for that). A stand-in reaches it through Timeline::Current() and
//  - AtWorker(D, work): `work` runs on the stand-in worker thread at the first frame at or
//    after D game seconds from now, and that frame waits until `work` has returned (in a
//    build without worker threads, see sdk/WorkerThreads.h, the frame runs `work` itself). `work`
//    hands its result to the caller as a real SDK would, on the worker thread: it calls the
//    caller's completion there, which posts what must run on the main thread through the
//    queue (it runs at the next frame);
//  - AtMain(D, completion): `completion` runs on the main thread inside the first Tick at
//    or after D that comes after the current one (so D = 0 means the next frame);
//  - Generator(name): a random generator of its own, seeded from the run's seed and the
//    stand-in's name; no stand-in draws from the game's random source.
// The timeline knows nothing of the game and never reaches for the app.
namespace sdk::sim {

class Timeline {
public:
    Timeline(engine::MainThreadQueue& queue, std::function<double()> gameClock, std::uint32_t seed);
    ~Timeline();
    Timeline(const Timeline&) = delete;
    Timeline& operator=(const Timeline&) = delete;

    // The installed timeline, or none (then stand-ins complete nothing).
    static Timeline* Current();
    static void Install(Timeline* timeline);

    void AtWorker(double delaySeconds, std::function<void()> work);
    void AtMain(double delaySeconds, std::function<void()> completion);
    // Posts a job to the main-thread queue; safe from any thread.
    void PostToMain(std::function<void()> job) { queue_.Post(std::move(job)); }
    double Now() const { return clock_(); }
    std::mt19937 Generator(std::string_view standIn) const;
    // Runs what is due, in the order it was asked for. Main thread, once a frame.
    void Tick();
    // Items not yet run.
    std::size_t PendingCount() const { return items_.size(); }
    // Told the delay of each new item, so that whoever ticks the timeline can have a frame
    // run when it comes due (a main loop may sleep until its next scheduled call).
    void SetOnAdded(std::function<void(double delaySeconds)> onAdded) { onAdded_ = std::move(onAdded); }

private:
    struct Item {
        double due;
        long long afterTick;
        bool onWorker;
        std::function<void()> job;
    };
    void RunOnWorker(std::function<void()> job);
    void WorkerLoop();

    engine::MainThreadQueue& queue_;
    std::function<double()> clock_;
    std::uint32_t seed_;
    std::vector<Item> items_;
    long long ticks_ = 0;
    std::function<void(double)> onAdded_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::function<void()> workerJob_;
    bool workerBusy_ = false;
    bool stopping_ = false;
    std::thread worker_;

    static inline engine::ClassWide<Timeline*> current_{nullptr};
};

}  // namespace sdk::sim
