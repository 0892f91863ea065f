#include "engine/core/BlockPool.h"

#include <new>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// Released blocks are poisoned, so a read through a stale pointer still stops the
// AddressSanitizer build; a block's first word (the free-list link) is unpoisoned while the
// pool uses it.
#define SOPA_POISON(address, size) ASAN_POISON_MEMORY_REGION(address, size)
#define SOPA_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION(address, size)
#else
#define SOPA_POISON(address, size) ((void)(address), (void)(size))
#define SOPA_UNPOISON(address, size) ((void)(address), (void)(size))
#endif

namespace engine {

namespace {
constexpr std::size_t kSlabBytes = 16 * 1024;

std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / BlockPool::kGranule; }
}  // namespace

BlockPool::~BlockPool() {
    for (void* slab : slabs_) {
        SOPA_UNPOISON(slab, kSlabBytes);
        ::operator delete(slab);
    }
}

BlockPool& BlockPool::Shared() {
    static BlockPool* const pool = new BlockPool;
    return *pool;
}

void BlockPool::Lock() noexcept {
    while (lock_.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
}

void* BlockPool::Allocate(std::size_t size) {
    if (size > kLargestBlock) return ::operator new(size);
    const std::size_t sizeClass = ClassOf(size);
    Lock();
    FreeBlock* block = free_[sizeClass];
    if (!block) {
        try {
            block = Refill(sizeClass);
        } catch (...) {
            Unlock();
            throw;
        }
    }
    SOPA_UNPOISON(block, sizeof(FreeBlock));
    free_[sizeClass] = block->next;
    ++inUse_;
    Unlock();
    SOPA_UNPOISON(block, (sizeClass + 1) * kGranule);
    return block;
}

void BlockPool::Release(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size > kLargestBlock) {
        ::operator delete(block);
        return;
    }
    const std::size_t sizeClass = ClassOf(size);
    auto* freed = static_cast<FreeBlock*>(block);
    Lock();
    freed->next = free_[sizeClass];
    free_[sizeClass] = freed;
    --inUse_;
    // Poisoned before another thread can take the block again.
    SOPA_POISON(block, (sizeClass + 1) * kGranule);
    Unlock();
}

std::size_t BlockPool::InUse() {
    Lock();
    const std::size_t count = inUse_;
    Unlock();
    return count;
}

BlockPool::FreeBlock* BlockPool::Refill(std::size_t sizeClass) {
    // One slab carved into blocks of this class, linked in address order.
    const std::size_t blockBytes = (sizeClass + 1) * kGranule;
    slabs_.reserve(slabs_.size() + 1);
    auto* slab = static_cast<unsigned char*>(::operator new(kSlabBytes));
    slabs_.push_back(slab);
    const std::size_t count = kSlabBytes / blockBytes;
    FreeBlock* head = nullptr;
    for (std::size_t i = count; i-- > 0;) {
        auto* block = reinterpret_cast<FreeBlock*>(slab + i * blockBytes);
        block->next = head;
        head = block;
    }
    SOPA_POISON(slab, kSlabBytes);
    free_[sizeClass] = head;
    return head;
}

}  // namespace engine
