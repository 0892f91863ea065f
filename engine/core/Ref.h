#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

#include "engine/core/BlockPool.h"
#include "engine/core/LifeSlots.h"

namespace engine {

// Gives an object a liveness slot that weak references watch. The slot says "dead" when the
// engine destroys the object (for a Destroy call, at the end of that frame) or when the object
// is freed. Tracked objects made with new live in the shared block pool.
class Trackable {
public:
    Trackable() { slot_ = LifeSlots::Shared().Acquire(generation_); }
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() { KillToken(); }

    static void* operator new(std::size_t size) { return BlockPool::Shared().Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { BlockPool::Shared().Release(block, size); }
    // Types aligned beyond the pool's 16 bytes, and construction in place, as usual.
    static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
    // The unsized global form: clang leaves the sized one out unless -fsized-deallocation.
    static void operator delete(void* block, std::size_t, std::align_val_t align) noexcept {
        ::operator delete(block, align);
    }
    static void* operator new(std::size_t, void* where) noexcept { return where; }
    static void operator delete(void*, void*) noexcept {}

    // True until the engine has destroyed this object (at the end of the frame of its removal).
    bool IsAlive() const { return slot_ != nullptr; }

    // Engine use: makes every weak reference read as none from now on.
    void KillToken() noexcept {
        if (slot_) LifeSlots::Shared().Release(slot_);
        slot_ = nullptr;
    }

private:
    template <class T>
    friend class Ref;
    LifeSlot* slot_ = nullptr;
    std::uint64_t generation_ = 0;
};

// A weak reference to an object or component: reads as none once the target is destroyed.
// Copies are plain values, safe to make and read on any thread.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (!target) return;
        const Trackable& tracked = *target;
        if (!tracked.slot_) return;
        ptr_ = target;
        slot_ = tracked.slot_;
        generation_ = tracked.generation_;
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const {
        return slot_ && slot_->generation.load(std::memory_order_acquire) == generation_ ? ptr_ : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* ptr_ = nullptr;
    const LifeSlot* slot_ = nullptr;
    std::uint64_t generation_ = 0;
};

}  // namespace engine
