#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

class Behaviour;
struct Clock;
struct SequenceTask;

// A timed sequence: a coroutine that waits on the game clock, real time, frames or
// conditions. Write it as a function returning Sequence and start it with
// Behaviour::StartSequence. Inside, co_await WaitSeconds(s), WaitRealSeconds(s), NextFrame(),
// EndOfFrame(), WaitUntil(condition), or another Sequence (which runs to its end first).
class [[nodiscard]] Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        SequenceTask* task = nullptr;
        std::coroutine_handle<> continuation;
        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Sequence() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a sequence runs it inside the awaiting one until it ends.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
        ~Awaiter() {
            if (child) child.destroy();
        }
    };
    Awaiter operator co_await() && { return Awaiter{Release()}; }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// What a suspended sequence waits for.
struct SequenceWait {
    enum class Kind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, Until };
    Kind kind = Kind::None;
    double deadline = 0;
    long long frame = 0;
    std::function<bool()> condition;
};

// The scheduler's record of one started sequence.
struct SequenceTask {
    Behaviour* owner = nullptr;
    const Clock* clock = nullptr;  // the scheduler's clock, which the waits read
    Sequence::Handle root;
    std::coroutine_handle<> current;
    SequenceWait wait;
    double timeBase = 0;  // game time from which the next WaitSeconds counts
    bool running = false;
    bool done = false;
    bool stopRequested = false;
};

// Refers to a started sequence; reads as not running once it ends or is stopped.
class SequenceHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::weak_ptr<SequenceTask> task) : task_(std::move(task)) {}
    bool IsRunning() const {
        auto t = task_.lock();
        return t && !t->done && !t->stopRequested;
    }
    std::shared_ptr<SequenceTask> Task() const { return task_.lock(); }

private:
    std::weak_ptr<SequenceTask> task_;
};

// Refers to a scheduled one-off call.
struct CallHandle {
    long long id = 0;
};

namespace detail {
struct WaitAwaiter {
    SequenceWait wait;
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits this many seconds of game time. Chained waits count from the previous wait's end,
// not from the frame in which it was noticed, so repeated waits do not drift.
detail::WaitAwaiter WaitSeconds(double seconds);
// Waits this many seconds of real time.
detail::WaitAwaiter WaitRealSeconds(double seconds);
// Waits until the next frame's sequence step.
detail::WaitAwaiter NextFrame();
// Waits until the end of the current frame (after every frame hook and drawing).
detail::WaitAwaiter EndOfFrame();
namespace detail {
WaitAwaiter MakeWaitUntil(std::function<bool()> condition);
}

// Checks `condition` once a frame from the next frame on, and goes on when it holds.
//
// g++ 12 destroys a lambda written inside a co_await expression twice, so a condition that
// owns something (captures a shared_ptr, a string, ... by value) must be named first:
//     auto done = [request] { return request->IsDone(); };
//     co_await WaitUntil(done);
// Lambdas that only capture references or pointers may be written in place.
template <class Condition>
detail::WaitAwaiter WaitUntil(Condition&& condition) {
    using Plain = std::remove_cvref_t<Condition>;
    static_assert(std::is_lvalue_reference_v<Condition> || std::is_same_v<Plain, std::function<bool()>> ||
                      std::is_trivially_destructible_v<Plain>,
                  "name a condition that owns its captures before awaiting it (see WaitUntil)");
    return detail::MakeWaitUntil(std::function<bool()>(std::forward<Condition>(condition)));
}

}  // namespace engine
