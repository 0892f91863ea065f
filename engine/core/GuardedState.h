#pragma once

#include <mutex>

#include "engine/core/ClassWide.h"

namespace engine {

// Process-wide state that threads share under one mutex and that returns to a
// default-constructed T whenever a new app starts (as a class-wide field does). Reach it
// through Lock(), which holds the mutex for as long as its result lives.
template <class T>
class GuardedState {
public:
    class Access {
    public:
        Access(std::mutex& mutex, T& value) : lock_(mutex), value_(value) {}
        T* operator->() { return &value_; }
        T& operator*() { return value_; }

    private:
        std::unique_lock<std::mutex> lock_;
        T& value_;
    };

    GuardedState() {
        ClassWideRegistry::Add([this] { *Lock() = T{}; });
    }
    GuardedState(const GuardedState&) = delete;
    GuardedState& operator=(const GuardedState&) = delete;

    Access Lock() { return Access(mutex_, value_); }

private:
    std::mutex mutex_;
    T value_{};
};

}  // namespace engine
