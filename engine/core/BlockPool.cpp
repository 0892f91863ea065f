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
// Its address tells the threads apart.
thread_local char tThreadMark;

std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / BlockPool::kGranule; }
std::size_t BytesOf(std::size_t sizeClass) { return (sizeClass + 1) * BlockPool::kGranule; }
}  // namespace

BlockPool::BlockPool() : home_(&tThreadMark) {}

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

bool BlockPool::AtHome() const noexcept { return home_ == &tThreadMark; }

void BlockPool::Lock() noexcept {
    while (lock_.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
}

void* BlockPool::Pop(Lists& lists, std::size_t sizeClass) noexcept {
    FreeBlock* block = lists[sizeClass];
    SOPA_UNPOISON(block, sizeof(FreeBlock));
    lists[sizeClass] = block->next;
    return block;
}

void BlockPool::Push(Lists& lists, std::size_t sizeClass, void* block) noexcept {
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = lists[sizeClass];
    lists[sizeClass] = freed;
    SOPA_POISON(block, BytesOf(sizeClass));
}

void* BlockPool::Allocate(std::size_t size) {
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
    SOPA_UNPOISON(block, BytesOf(sizeClass));
    return block;
}

void BlockPool::Release(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size > kLargestBlock) {
        ::operator delete(block);
        return;
    }
    const std::size_t sizeClass = ClassOf(size);
    if (AtHome()) {
        Push(homeFree_, sizeClass, block);
        homeInUse_.store(homeInUse_.load(std::memory_order_relaxed) - 1, std::memory_order_relaxed);
        return;
    }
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
    SOPA_POISON(slab, kSlabBytes);
    into[sizeClass] = head;
    return head;
}

}  // namespace engine
