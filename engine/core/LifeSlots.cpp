#include "engine/core/LifeSlots.h"

#include <thread>

namespace engine {

namespace {
constexpr std::size_t kSlabSlots = 512;
}  // namespace

LifeSlots::LifeSlots() : home_(&detail::tSlotThreadMark) {}

LifeSlots::~LifeSlots() {
    for (LifeSlot* slab : slabs_) delete[] slab;
}

void LifeSlots::Lock() noexcept {
    while (lock_.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
}

LifeSlot* LifeSlots::AcquireSlow(std::uint64_t& generation) {
    // The home thread comes here when its own list is empty, any other thread every time.
    const bool home = AtHome();
    LifeSlot*& list = home ? homeFree_ : free_;
    Lock();
    if (!list) {
        if (home && free_) {
            // The home thread takes back what other threads released.
            std::swap(homeFree_, free_);
        } else {
            try {
                slabs_.reserve(slabs_.size() + 1);
                auto* slab = new LifeSlot[kSlabSlots];
                slabs_.push_back(slab);
                for (std::size_t i = kSlabSlots; i-- > 0;) {
                    slab[i].next = list;
                    list = &slab[i];
                }
            } catch (...) {
                Unlock();
                throw;
            }
        }
    }
    LifeSlot* slot = list;
    list = slot->next;
    Unlock();
    generation = slot->generation.load(std::memory_order_relaxed);
    return slot;
}

void LifeSlots::ReleaseElsewhere(LifeSlot* slot) noexcept {
    Lock();
    slot->next = free_;
    free_ = slot;
    Unlock();
}

}  // namespace engine
