#include "engine/core/LifeSlots.h"

#include <thread>

namespace engine {

namespace {
constexpr std::size_t kSlabSlots = 512;
// Its address tells the threads apart.
thread_local char tThreadMark;
}  // namespace

LifeSlots::LifeSlots() : home_(&tThreadMark) {}

LifeSlots::~LifeSlots() {
    for (LifeSlot* slab : slabs_) delete[] slab;
}

LifeSlots& LifeSlots::Shared() {
    static LifeSlots* const slots = new LifeSlots;
    return *slots;
}

bool LifeSlots::AtHome() const noexcept { return home_ == &tThreadMark; }

void LifeSlots::Lock() noexcept {
    while (lock_.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
}

LifeSlot* LifeSlots::Acquire(std::uint64_t& generation) {
    const bool home = AtHome();
    LifeSlot*& list = home ? homeFree_ : free_;
    if (!home || !list) Lock();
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
        if (home) Unlock();
    }
    LifeSlot* slot = list;
    list = slot->next;
    if (!home) Unlock();
    generation = slot->generation.load(std::memory_order_relaxed);
    return slot;
}

void LifeSlots::Release(LifeSlot* slot) noexcept {
    // Only the owner writes its slot's generation, so a plain increment is enough; readers on
    // other threads see the new value with the release store.
    slot->generation.store(slot->generation.load(std::memory_order_relaxed) + 1, std::memory_order_release);
    if (AtHome()) {
        slot->next = homeFree_;
        homeFree_ = slot;
        return;
    }
    Lock();
    slot->next = free_;
    free_ = slot;
    Unlock();
}

}  // namespace engine
