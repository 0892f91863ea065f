#pragma once

#include <functional>
#include <utility>

namespace engine {

// Keeps the resets of every class-wide field; a new app runs them all, so each app in a
// process (every test) starts as a fresh launch does.
class ClassWideRegistry {
public:
    static void Add(std::function<void()> reset);
    static void ResetAll();
};

// A class-wide (static) field of the game that returns to its initial value whenever a new
// app starts in the same process. Reads and writes like the value it holds.
template <class T>
class ClassWide {
public:
    template <class... Args>
    explicit ClassWide(Args&&... args) : initial_(std::forward<Args>(args)...), value_(initial_) {
        ClassWideRegistry::Add([this] { value_ = initial_; });
    }
    ClassWide(const ClassWide&) = delete;
    ClassWide& operator=(const ClassWide&) = delete;

    ClassWide& operator=(const T& v) {
        value_ = v;
        return *this;
    }
    operator T&() { return value_; }
    operator const T&() const { return value_; }
    T& Get() { return value_; }
    const T& Get() const { return value_; }
    T* operator->() { return &value_; }
    const T* operator->() const { return &value_; }

private:
    T initial_;
    T value_;
};

}  // namespace engine
