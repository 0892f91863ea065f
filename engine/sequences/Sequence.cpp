/*
 * Moves control between nested sequences and records what the innermost one waits for. All frames
 * of one started sequence share a SequenceTask, whose current handle is the one the scheduler
 * resumes. Awaiting a child and finishing it both switch coroutines directly, so neither costs a
 * frame.
 */
#include "engine/sequences/Sequence.h"

#include <exception>

#include "engine/services/Clock.h"
#include "engine/services/Log.h"

namespace engine {

// A child hands control back to its awaiting parent. A root has no continuation: it marks the task
// done, and the no-op coroutine returns control to Scheduler::Resume, which destroys the frame.
std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& promise = h.promise();
    if (promise.continuation) {
        if (promise.task) promise.task->current = promise.continuation;
        return promise.continuation;
    }
    if (promise.task) promise.task->done = true;
    return std::noop_coroutine();
}

void Sequence::promise_type::unhandled_exception() {
    // Game code does not throw; an exception escaping a sequence is a bug worth stopping for.
    Log::Error("A timed sequence threw an exception");
    std::terminate();
}

std::coroutine_handle<> Sequence::Awaiter::await_suspend(Handle parent) noexcept {
    SequenceTask* task = parent.promise().task;
    child.promise().task = task;
    child.promise().continuation = parent;
    if (task) task->current = child;
    return child;
}

void detail::WaitAwaiter::await_suspend(Sequence::Handle h) {
    SequenceTask* task = h.promise().task;
    if (!task || !task->clock) return;
    const Clock& clock = *task->clock;
    task->current = h;
    // Copied first, as the awaiter's deadline and frame are zero placeholders that the switch
    // below fills in.
    task->wait = wait;
    switch (wait.kind) {
        // Counts from timeBase, not from the clock: base 10.5 plus 0.5 gives 11.0 even when now is
        // 10.52.
        case SequenceWait::Kind::GameSeconds: task->wait.deadline = task->timeBase + seconds; break;
        case SequenceWait::Kind::RealSeconds: task->wait.deadline = clock.real + seconds; break;
        case SequenceWait::Kind::NextFrame:
        case SequenceWait::Kind::Until: task->wait.frame = clock.frame; break;
        default: break;
    }
}

detail::WaitAwaiter WaitSeconds(double seconds) {
    return {SequenceWait{SequenceWait::Kind::GameSeconds, 0, 0, {}}, seconds};
}
detail::WaitAwaiter WaitRealSeconds(double seconds) {
    return {SequenceWait{SequenceWait::Kind::RealSeconds, 0, 0, {}}, seconds};
}
detail::WaitAwaiter NextFrame() { return {SequenceWait{SequenceWait::Kind::NextFrame, 0, 0, {}}, 0}; }
detail::WaitAwaiter EndOfFrame() { return {SequenceWait{SequenceWait::Kind::EndOfFrame, 0, 0, {}}, 0}; }
detail::WaitAwaiter detail::MakeWaitUntil(std::function<bool()> condition) {
    return {SequenceWait{SequenceWait::Kind::Until, 0, 0, std::move(condition)}, 0};
}

}  // namespace engine
