#include "engine/core/LifeSlots.h"

#include <thread>

namespace engine {

namespace {
constexpr std::size_t kSlabSlots = 512;
}

LifeSlots::~LifeSlots() {
    for (LifeSlot* slab : slabs_) delete[] slab;
}

LifeSlots& LifeSlots::Shared() {
    static LifeSlots* const slots = new LifeSlots;
    return *slots;
}

void LifeSlots::Lock() noexcept {
    while (lock_.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
}

LifeSlot* LifeSlots::Acquire(std::uint64_t& generation) {
    Lock();
    if (!free_) {
        try {
            slabs_.reserve(slabs_.size() + 1);
            auto* slab = new LifeSlot[kSlabSlots];
            slabs_.push_back(slab);
            for (std::size_t i = kSlabSlots; i-- > 0;) {
                slab[i].next = free_;
                free_ = &slab[i];
            }
        } catch (...) {
            Unlock();
            throw;
        }
    }
    LifeSlot* slot = free_;
    free_ = slot->next;
    Unlock();
    generation = slot->generation.load(std::memory_order_relaxed);
    return slot;
}

void LifeSlots::Release(LifeSlot* slot) noexcept {
    // Only the owner writes its slot's generation, so a plain increment is enough; readers on
    // other threads see the new value with the release store.
    slot->generation.store(slot->generation.load(std::memory_order_relaxed) + 1, std::memory_order_release);
    Lock();
    slot->next = free_;
    free_ = slot;
    Unlock();
}

}  // namespace engine
