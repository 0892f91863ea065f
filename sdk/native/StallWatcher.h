#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "engine/services/Heartbeat.h"

namespace sdk::native {

// A thread that watches a heartbeat and reports a stall when the main thread has been busy
// for `limitSeconds` of real time without finishing a frame: once per stall, with a text that
// says how long it was blocked. A main thread marked idle or in the background is not busy.
// A gap in the watcher's own sleeps (the process was stopped, the machine slept) starts the
// measure again instead of counting as a stall. `report` runs on the watcher thread.
class StallWatcher {
public:
    using Report = std::function<void(const std::string& info)>;

    StallWatcher(engine::Heartbeat& heartbeat, double limitSeconds, Report report);
    ~StallWatcher();
    StallWatcher(const StallWatcher&) = delete;
    StallWatcher& operator=(const StallWatcher&) = delete;

    // Starts the thread, or restarts it with a fresh measure.
    void Start();
    void Stop();
    bool Running() const;
    double LimitSeconds() const { return limit_; }

    // The text of a report for a block of `seconds`.
    static std::string Describe(double seconds, double limitSeconds);

private:
    void Watch();

    engine::Heartbeat& heartbeat_;
    const double limit_;
    const Report report_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace sdk::native
