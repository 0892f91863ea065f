/*
 * Runs coroutine sequences and delayed calls against one clock. Start runs a sequence up to its
 * first wait; the frame steps later resume tasks whose wait is over, and Resume frees those that
 * ended or were stopped meanwhile. Finished tasks stay in tasks_ until Compact, which busyDepth_
 * holds back during a walk or a resume. NextDue reads the same waits and calls to tell how soon a
 * frame is wanted.
 */
#include "engine/sequences/Scheduler.h"

#include <algorithm>

#include "engine/services/Clock.h"

namespace engine {

namespace {
// Absorbs rounding in summed frame times: ten steps of 0.1 add up to 0.9999999999999999, which
// must still reach a deadline of 1.0.
constexpr double kEpsilon = 1e-9;

// Destroying the root also frees nested sequences, as each awaiting frame holds the Awaiter that
// owns its child. Clearing the handle makes a later call harmless.
void DestroyRoot(SequenceTask& task) {
    if (task.root) task.root.destroy();
    task.root = {};
    task.done = true;
}
}  // namespace

Scheduler::~Scheduler() { Clear(); }

SequenceHandle Scheduler::Start(Behaviour* owner, Sequence sequence) {
    if (!sequence.Valid()) return {};
    auto task = std::make_shared<SequenceTask>();
    task->owner = owner;
    task->clock = &clock_;
    task->root = sequence.Release();
    task->root.promise().task = task.get();
    task->current = task->root;
    task->timeBase = clock_.now;
    // Listed before the first resume, so that StopOwnedBy called from the sequence's own body
    // finds it.
    tasks_.push_back(task);
    Resume(task);
    return SequenceHandle(task);
}

void Scheduler::Resume(const std::shared_ptr<SequenceTask>& task) {
    task->running = true;
    task->wait = {};
    ++busyDepth_;
    task->current.resume();
    --busyDepth_;
    task->running = false;
    if (task->done || task->stopRequested) DestroyRoot(*task);
}

// A sequence that stops itself runs on to its next wait or its end, since a coroutine may be
// destroyed only while suspended; Resume then frees it.
void Scheduler::Stop(const SequenceHandle& handle) {
    auto task = handle.Task();
    if (!task || task->done) return;
    if (task->running) task->stopRequested = true;  // freed once it suspends
    else DestroyRoot(*task);
}

void Scheduler::StopOwnedBy(const Behaviour* owner) {
    // By index: stopping a task never adds one, but the handle copy keeps it alive meanwhile.
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        if (tasks_[i]->owner == owner && !tasks_[i]->done) Stop(SequenceHandle(tasks_[i]));
    }
    // Loads that replace scenes between frames would otherwise pile up finished tasks.
    Compact();
}

CallHandle Scheduler::Schedule(Behaviour* owner, double delaySeconds, std::function<void()> call) {
    const long long id = nextCallId_++;
    calls_.push_back({id, owner, clock_.now + delaySeconds, std::move(call)});
    return {id};
}

void Scheduler::Cancel(CallHandle handle) {
    std::erase_if(calls_, [&](const Call& c) { return c.id == handle.id; });
}

void Scheduler::CancelOwnedBy(const Behaviour* owner) {
    std::erase_if(calls_, [&](const Call& c) { return c.owner == owner; });
}

void Scheduler::RunDueCalls() {
    // A snapshot: a call scheduled by one of these waits for the next RunDueCalls, even with zero
    // delay.
    std::vector<Call> due;
    for (auto& c : calls_)
        if (clock_.now >= c.due - kEpsilon) due.push_back(c);
    if (due.empty()) return;
    // Stable, so calls with equal due times run in the order they were scheduled.
    std::stable_sort(due.begin(), due.end(), [](const Call& a, const Call& b) { return a.due < b.due; });
    for (auto& c : due) {
        // A call may cancel a later one of this frame.
        auto it = std::find_if(calls_.begin(), calls_.end(), [&](const Call& x) { return x.id == c.id; });
        if (it == calls_.end()) continue;
        calls_.erase(it);
        c.call();
    }
}

bool Scheduler::IsDue(const SequenceTask& task) const {
    switch (task.wait.kind) {
        case SequenceWait::Kind::GameSeconds: return clock_.now >= task.wait.deadline - kEpsilon;
        case SequenceWait::Kind::RealSeconds: return clock_.real >= task.wait.deadline - kEpsilon;
        // A wait begun in frame 7 is due from frame 8, even if this check runs again in frame 7.
        case SequenceWait::Kind::NextFrame: return clock_.frame > task.wait.frame;
        case SequenceWait::Kind::Until:
            return clock_.frame > task.wait.frame && task.wait.condition && task.wait.condition();
        default: return false;
    }
}

void Scheduler::ResumeWaiting() {
    // Conditions, and the destructors of sequences that end, are game code that may stop
    // other sequences: finished tasks stay in the list until the walk is over.
    ++busyDepth_;
    // Sequences started during the walk land past count and are left for the next one.
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy of the pointer, as a Start inside the resume may reallocate tasks_.
        auto task = tasks_[i];
        if (task->done || task->running || task->wait.kind == SequenceWait::Kind::EndOfFrame) continue;
        if (!IsDue(*task)) continue;
        // A WaitSeconds(0.5) due at 10.5 but noticed at 10.52 leaves 10.5 here, so a following
        // WaitSeconds(0.5) ends at 11.0, not 11.02.
        task->timeBase = task->wait.kind == SequenceWait::Kind::GameSeconds ? task->wait.deadline : clock_.now;
        Resume(task);
    }
    --busyDepth_;
    Compact();
}

void Scheduler::ResumeEndOfFrame() {
    ++busyDepth_;
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto task = tasks_[i];
        if (task->done || task->running || task->wait.kind != SequenceWait::Kind::EndOfFrame) continue;
        task->timeBase = clock_.now;
        Resume(task);
    }
    --busyDepth_;
    Compact();
}

void Scheduler::Compact() {
    if (busyDepth_ > 0) return;
    std::erase_if(tasks_, [](const auto& t) { return t->done; });
}

SchedulerDue Scheduler::NextDue() const {
    SchedulerDue due;
    for (const Call& c : calls_) due.gameSeconds = std::min(due.gameSeconds, std::max(0.0, c.due - clock_.now));
    for (const auto& task : tasks_) {
        // A task stopped while suspended keeps its old wait until Compact and would otherwise
        // still ask for frames.
        if (task->done || task->stopRequested) continue;
        switch (task->wait.kind) {
            case SequenceWait::Kind::GameSeconds:
                due.gameSeconds = std::min(due.gameSeconds, std::max(0.0, task->wait.deadline - clock_.now));
                break;
            case SequenceWait::Kind::RealSeconds:
                due.realSeconds = std::min(due.realSeconds, std::max(0.0, task->wait.deadline - clock_.real));
                break;
            case SequenceWait::Kind::NextFrame:
            case SequenceWait::Kind::EndOfFrame:
            case SequenceWait::Kind::Until: due.everyFrame = true; break;
            default: break;
        }
    }
    return due;
}

std::size_t Scheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->done; }));
}

void Scheduler::Clear() {
    for (auto& t : tasks_) DestroyRoot(*t);
    tasks_.clear();
    calls_.clear();
}

}  // namespace engine
