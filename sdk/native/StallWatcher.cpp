/*
 * Samples a heartbeat from a thread of its own and reports when the count stands still for the
 * whole limit. Start and Stop control that thread through stop_, guarded by the mutex, and the
 * condition variable cuts its sleep short. Stop joins the thread, so the report, which runs on it,
 * must not call Stop.
 */
#include "sdk/native/StallWatcher.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/services/NumberText.h"
#include "sdk/WorkerThreads.h"

namespace sdk::native {

namespace {
using SteadyClock = std::chrono::steady_clock;

double SecondsBetween(SteadyClock::time_point from, SteadyClock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}
}  // namespace

StallWatcher::StallWatcher(engine::Heartbeat& heartbeat, double limitSeconds, Report report)
    : heartbeat_(heartbeat), limit_(limitSeconds > 0 ? limitSeconds : 5.0), report_(std::move(report)) {}

StallWatcher::~StallWatcher() { Stop(); }

void StallWatcher::Start() {
    // Assigning over a thread that is still joinable would end the program, so any earlier one is
    // joined first.
    Stop();
    if constexpr (!kWorkerThreads) return;  // nothing to watch from: see NativePlatform's "start"
    std::lock_guard lock(mutex_);
    stop_ = false;
    thread_ = std::thread([this] { Watch(); });
}

void StallWatcher::Stop() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    // Joined after the lock is released: Watch needs the mutex to wake and see stop_.
    if (thread_.joinable()) thread_.join();
}

bool StallWatcher::Running() const {
    std::lock_guard lock(mutex_);
    return thread_.joinable() && !stop_;
}

std::string StallWatcher::Describe(double seconds, double limitSeconds) {
    // Tenths of a second are as close as the watcher looks.
    return "main thread blocked for " + engine::NumberText(std::round(seconds * 10) / 10) +
           " s without finishing a frame (limit " + engine::NumberText(limitSeconds) + " s)";
}

void StallWatcher::Watch() {
    // Look a few dozen times per limit, never slower than ten times a second.
    const auto slice = std::chrono::duration<double>(std::clamp(limit_ / 25, 0.005, 0.1));
    // A sleep that overran by this much means the whole process was not running.
    const double gapSeconds = std::max(1.0, limit_ / 2);
    std::uint64_t seen = heartbeat_.Beats();
    auto busySince = SteadyClock::now();
    auto lastWake = busySince;
    bool reported = false;
    std::unique_lock lock(mutex_);
    // A timeout returns false and makes one look; stop_ returns true and ends the loop. A limit of
    // 5 s gives looks 0.1 s apart, and 1 s gives 0.04 s.
    while (!wake_.wait_for(lock, slice, [this] { return stop_; })) {
        const auto now = SteadyClock::now();
        const bool gap = SecondsBetween(lastWake, now) > gapSeconds;
        lastWake = now;
        const std::uint64_t beats = heartbeat_.Beats();
        if (gap || beats != seen || heartbeat_.Idle() || heartbeat_.Background()) {
            // Only a new beat arms the next report. Idling or a gap restarts the measure, but the
            // same unfinished frame is not reported twice.
            if (beats != seen) reported = false;
            seen = beats;
            busySince = now;
            continue;
        }
        const double blocked = SecondsBetween(busySince, now);
        if (!reported && blocked >= limit_) {
            reported = true;
            // The callback runs unlocked, so Running does not have to wait for it.
            lock.unlock();
            report_(Describe(blocked, limit_));
            lock.lock();
        }
    }
}

}  // namespace sdk::native
