#include "engine/core/BlockPool.h"

#include <new>
#include <thread>

namespace engine {

namespace {
constexpr std::size_t kSlabBytes = 16 * 1024;
}  // namespace

BlockPool::BlockPool() : home_(&detail::tPoolThreadMark) {}

BlockPool::~BlockPool() {
    for (void* slab : slabs_) {
        SOPA_POOL_UNPOISON(slab, kSlabBytes);
        ::operator delete(slab);
    }
}

void BlockPool::Lock() noexcept {
    while (lock_.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
}

void* BlockPool::AllocateSlow(std::size_t size) {
    if (size > kLargestBlock) return ::operator new(size);
    const std::size_t sizeClass = ClassOf(size);
    void* block = nullptr;
    if (AtHome()) {
        if (!homeFree_[sizeClass]) {
            Lock();
            try {
                Refill(sizeClass, homeFree_);
            } catch (...) {
                Unlock();
                throw;
            }
            Unlock();
        }
        block = Pop(homeFree_, sizeClass);
        homeInUse_.store(homeInUse_.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    } else {
        Lock();
        try {
            if (!free_[sizeClass]) Refill(sizeClass, free_);
        } catch (...) {
            Unlock();
            throw;
        }
        block = Pop(free_, sizeClass);
        ++inUse_;
        Unlock();
    }
    SOPA_POOL_UNPOISON(block, BytesOf(sizeClass));
    return block;
}

void BlockPool::ReleaseSlow(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size > kLargestBlock) {
        ::operator delete(block);
        return;
    }
    // Another thread's block (the home thread's go back in Release).
    const std::size_t sizeClass = ClassOf(size);
    Lock();
    // Poisoned (in Push) before another thread can take the block again.
    Push(free_, sizeClass, block);
    --inUse_;
    Unlock();
}

std::size_t BlockPool::InUse() {
    Lock();
    // The two counts wrap around as blocks move between threads; their sum is the count.
    const std::size_t count = inUse_ + homeInUse_.load(std::memory_order_relaxed);
    Unlock();
    return count;
}

BlockPool::FreeBlock* BlockPool::Refill(std::size_t sizeClass, Lists& into) {
    if (&into != &free_ && free_[sizeClass]) {
        // The home thread takes back what other threads released.
        into[sizeClass] = free_[sizeClass];
        free_[sizeClass] = nullptr;
        return into[sizeClass];
    }
    // One slab carved into blocks of this class, linked in address order.
    const std::size_t blockBytes = BytesOf(sizeClass);
    slabs_.reserve(slabs_.size() + 1);
    auto* slab = static_cast<unsigned char*>(::operator new(kSlabBytes));
    slabs_.push_back(slab);
    FreeBlock* head = into[sizeClass];
    for (std::size_t i = kSlabBytes / blockBytes; i-- > 0;) {
        auto* block = reinterpret_cast<FreeBlock*>(slab + i * blockBytes);
        block->next = head;
        head = block;
    }
    SOPA_POOL_POISON(slab, kSlabBytes);
    into[sizeClass] = head;
    return head;
}

}  // namespace engine
