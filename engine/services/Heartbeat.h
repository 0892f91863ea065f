#pragma once

#include <atomic>
#include <cstdint>

namespace engine {

// The main loop's pulse, read by a watcher on another thread. The main thread bumps a counter
// at the end of every frame and marks the stretches where it waits on purpose (for input, or
// asleep because nothing moves) and the time the app spends in the background. Every call is
// a relaxed atomic operation: nothing here takes a lock or reads a clock on the frame path.
class Heartbeat {
public:
    // The heartbeat of the process's main loop, which App::Step beats.
    static Heartbeat& MainLoop();

    // A frame ended.
    void Beat() { beats_.fetch_add(1, std::memory_order_relaxed); }
    // The main thread starts or stops waiting on purpose. Nested marks count.
    void EnterIdle() {
        idle_.fetch_add(1, std::memory_order_relaxed);
        Beat();
    }
    void LeaveIdle() {
        idle_.fetch_sub(1, std::memory_order_relaxed);
        Beat();
    }
    // The app went to the background (paused) or came back.
    void SetBackground(bool background) {
        background_.store(background, std::memory_order_relaxed);
        Beat();
    }

    // Changes with every frame end and every change of the marks above.
    std::uint64_t Beats() const { return beats_.load(std::memory_order_relaxed); }
    bool Idle() const { return idle_.load(std::memory_order_relaxed) > 0; }
    bool Background() const { return background_.load(std::memory_order_relaxed); }

private:
    std::atomic<std::uint64_t> beats_{0};
    std::atomic<int> idle_{0};
    std::atomic<bool> background_{false};
};

// Marks the main loop idle for the lifetime of the scope (a wait for input, a sleep).
class IdleScope {
public:
    explicit IdleScope(Heartbeat& heartbeat = Heartbeat::MainLoop()) : heartbeat_(heartbeat) { heartbeat_.EnterIdle(); }
    ~IdleScope() { heartbeat_.LeaveIdle(); }
    IdleScope(const IdleScope&) = delete;
    IdleScope& operator=(const IdleScope&) = delete;

private:
    Heartbeat& heartbeat_;
};

}  // namespace engine
