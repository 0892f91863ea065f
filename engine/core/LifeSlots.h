#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

namespace engine {

namespace detail {
// Its address tells the threads apart.
inline thread_local char tSlotThreadMark;
}  // namespace detail

// Where a weak reference reads whether its target still lives: the slot's generation equals
// the one the reference was made with until the target dies. A dead target's slot serves the
// next target under a new generation, so old references keep reading none.
struct LifeSlot {
    std::atomic<std::uint64_t> generation{0};
    LifeSlot* next = nullptr;  // on the free list
};

// The slots of every tracked object. Slots are never given back to the system, so a reference
// can read its slot at any time and from any thread. The thread that made the slots (the main
// thread, for the shared ones) acquires and releases without a lock; other threads take a
// short spin lock.
class LifeSlots {
public:
    LifeSlots();
    ~LifeSlots();
    LifeSlots(const LifeSlots&) = delete;
    LifeSlots& operator=(const LifeSlots&) = delete;

    // The slots of the engine's objects and components; never destroyed.
    static LifeSlots& Shared() {
        static LifeSlots* const slots = new LifeSlots;
        return *slots;
    }

    // A slot for a new target and, in `generation`, the value that says it lives.
    LifeSlot* Acquire(std::uint64_t& generation) {
        if (!AtHome() || !homeFree_) return AcquireSlow(generation);
        LifeSlot* slot = homeFree_;
        homeFree_ = slot->next;
        generation = slot->generation.load(std::memory_order_relaxed);
        return slot;
    }
    // Ends the target's life (its references read none from now on) and keeps the slot.
    void Release(LifeSlot* slot) noexcept {
        // Only the owner writes its slot's generation, so a plain increment is enough; readers
        // on other threads see the new value with the release store.
        slot->generation.store(slot->generation.load(std::memory_order_relaxed) + 1, std::memory_order_release);
        if (!AtHome()) return ReleaseElsewhere(slot);
        slot->next = homeFree_;
        homeFree_ = slot;
    }

private:
    bool AtHome() const noexcept { return home_ == &detail::tSlotThreadMark; }
    LifeSlot* AcquireSlow(std::uint64_t& generation);
    void ReleaseElsewhere(LifeSlot* slot) noexcept;
    void Lock() noexcept;
    void Unlock() noexcept { lock_.clear(std::memory_order_release); }

    const void* home_;
    LifeSlot* homeFree_ = nullptr;
    std::atomic_flag lock_ = ATOMIC_FLAG_INIT;
    LifeSlot* free_ = nullptr;
    std::vector<LifeSlot*> slabs_;
};

}  // namespace engine
