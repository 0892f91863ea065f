/*
 * Holds delayed jobs in a list and lets Tick run the due ones, either directly or on a single
 * worker thread. Tick waits for each worker job, so jobs run one at a time. The list itself has no
 * lock: add items from the main thread or from a job that Tick is running.
 */
#include "sdk/sim/Timeline.h"

#include "sdk/WorkerThreads.h"

namespace sdk::sim {

namespace {
// Clock values are sums of frame times: allow for their rounding.
constexpr double kEpsilon = 1e-9;
}  // namespace

Timeline::Timeline(engine::MainThreadQueue& queue, std::function<double()> gameClock, std::uint32_t seed)
    : queue_(queue), clock_(std::move(gameClock)), seed_(seed) {
    if constexpr (kWorkerThreads) worker_ = std::thread([this] { WorkerLoop(); });
}

Timeline::~Timeline() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    // Clears the installed pointer only if it is still this one, so a timeline installed later
    // stays.
    if (current_.Get() == this) current_ = nullptr;
}

Timeline* Timeline::Current() { return current_.Get(); }
void Timeline::Install(Timeline* timeline) { current_ = timeline; }

void Timeline::AtWorker(double delaySeconds, std::function<void()> work) {
    // Storing the tick count keeps an item out of the current tick: added during tick 7 with no
    // delay, it runs in tick 8 at the earliest.
    items_.push_back({Now() + delaySeconds, ticks_, true, std::move(work)});
    if (onAdded_) onAdded_(delaySeconds);
}

void Timeline::AtMain(double delaySeconds, std::function<void()> completion) {
    items_.push_back({Now() + delaySeconds, ticks_, false, std::move(completion)});
    if (onAdded_) onAdded_(delaySeconds);
}

std::mt19937 Timeline::Generator(std::string_view standIn) const {
    // Each call builds a fresh generator, so asking twice with one name gives the same sequence
    // twice.
    std::seed_seq seq{seed_, static_cast<std::uint32_t>(std::hash<std::string_view>{}(standIn))};
    return std::mt19937(seq);
}

void Timeline::Tick() {
    ++ticks_;
    const double now = Now();
    // Items added by the jobs below wait for a later tick.
    std::vector<Item> due;
    std::vector<Item> later;
    for (auto& item : items_) {
        if (item.afterTick < ticks_ && item.due <= now + kEpsilon) due.push_back(std::move(item));
        else later.push_back(std::move(item));
    }
    // The list is replaced before any job runs, because a job may add items and they would
    // otherwise be lost.
    items_ = std::move(later);
    for (auto& item : due) {
        if (item.onWorker) RunOnWorker(std::move(item.job));
        else item.job();
    }
}

void Timeline::RunOnWorker(std::function<void()> job) {
    if constexpr (!kWorkerThreads) {
        job();  // no worker thread: the frame runs the job itself, as it would wait for it
        return;
    }
    std::unique_lock lock(mutex_);
    workerJob_ = std::move(job);
    workerBusy_ = true;
    wake_.notify_all();
    // The flag, not the wake-up, decides: both sides share one condition variable.
    wake_.wait(lock, [this] { return !workerBusy_; });
}

void Timeline::WorkerLoop() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || workerBusy_; });
        // Tested before stopping_, so a job already handed over is still run at shutdown.
        if (workerBusy_) {
            auto job = std::move(workerJob_);
            workerJob_ = nullptr;
            lock.unlock();
            job();
            lock.lock();
            workerBusy_ = false;
            wake_.notify_all();
            continue;
        }
        if (stopping_) return;
    }
}

}  // namespace sdk::sim
