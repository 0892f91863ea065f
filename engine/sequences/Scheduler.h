#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/sequences/Sequence.h"

namespace engine {

class Behaviour;
struct Clock;

// How soon the sequences and calls want a frame, read between frames.
struct SchedulerDue {
    static constexpr double kNever = std::numeric_limits<double>::infinity();
    double gameSeconds = kNever;  // until the earliest scheduled call or WaitSeconds is due
    double realSeconds = kNever;  // until the earliest WaitRealSeconds is due
    bool everyFrame = false;  // a sequence waits for a frame (NextFrame, EndOfFrame) or checks a condition each frame
};

// Runs the timed sequences and scheduled calls of every behaviour.
class Scheduler {
public:
    explicit Scheduler(const Clock& clock) : clock_(clock) {}
    ~Scheduler();

    SequenceHandle Start(Behaviour* owner, Sequence sequence);
    void Stop(const SequenceHandle& handle);
    void StopOwnedBy(const Behaviour* owner);

    CallHandle Schedule(Behaviour* owner, double delaySeconds, std::function<void()> call);
    void Cancel(CallHandle handle);
    void CancelOwnedBy(const Behaviour* owner);

    // Frame steps: scheduled calls that are due, then every sequence whose wait is over.
    void RunDueCalls();
    void ResumeWaiting();
    void ResumeEndOfFrame();

    // What is due next, from the clock's current time; zero seconds for what is already due.
    SchedulerDue NextDue() const;

    std::size_t RunningCount() const;
    // Destroys every sequence (the app is ending).
    void Clear();

private:
    void Resume(const std::shared_ptr<SequenceTask>& task);
    bool IsDue(const SequenceTask& task) const;
    void Compact();

    struct Call {
        long long id;
        Behaviour* owner;
        double due;
        std::function<void()> call;
    };
    const Clock& clock_;
    std::vector<std::shared_ptr<SequenceTask>> tasks_;
    std::vector<Call> calls_;
    long long nextCallId_ = 1;
    // Above zero while a task runs or the task list is walked: finished tasks stay until then.
    int busyDepth_ = 0;
};

}  // namespace engine
