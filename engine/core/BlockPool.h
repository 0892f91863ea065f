#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// Released blocks are poisoned, so a read through a stale pointer still stops the
// AddressSanitizer build; a block's first word (the free-list link) is unpoisoned while the
// pool uses it.
#define SOPA_POOL_POISON(address, size) ASAN_POISON_MEMORY_REGION(address, size)
#define SOPA_POOL_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION(address, size)
#else
#define SOPA_POOL_POISON(address, size) ((void)(address), (void)(size))
#define SOPA_POOL_UNPOISON(address, size) ((void)(address), (void)(size))
#endif

namespace engine {

namespace detail {
// Its address tells the threads apart.
inline thread_local char tPoolThreadMark;
}  // namespace detail

// Small blocks of memory by size class (multiples of 16 bytes up to kLargestBlock), kept on
// free lists once released and handed out again: a scene's objects, components and their
// lists are made and freed by the thousand on every load, a burst that the general allocator
// serves slowly. Larger requests go to the general allocator. Any thread may allocate and
// release: the thread that made the pool (the main thread, for the shared pool) keeps lists
// of its own and takes no lock; other threads share lists behind a short spin lock. Memory
// taken from the system stays with the pool for reuse.
class BlockPool {
public:
    static constexpr std::size_t kGranule = 16;
    static constexpr std::size_t kLargestBlock = 512;

    BlockPool();
    ~BlockPool();
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    // The pool the engine's objects and components live in; never destroyed, so objects freed
    // late at exit still find it.
    static BlockPool& Shared() {
        static BlockPool* const pool = new BlockPool;
        return *pool;
    }

    // `size` bytes aligned to 16; never null (throws std::bad_alloc as operator new does).
    void* Allocate(std::size_t size) {
        if (size <= kLargestBlock && AtHome()) {
            const std::size_t sizeClass = ClassOf(size);
            if (homeFree_[sizeClass]) {
                void* block = Pop(homeFree_, sizeClass);
                homeInUse_.store(homeInUse_.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
                SOPA_POOL_UNPOISON(block, BytesOf(sizeClass));
                return block;
            }
        }
        return AllocateSlow(size);
    }
    // Gives back a block from Allocate with the same `size`.
    void Release(void* block, std::size_t size) noexcept {
        if (block && size <= kLargestBlock && AtHome()) {
            Push(homeFree_, ClassOf(size), block);
            homeInUse_.store(homeInUse_.load(std::memory_order_relaxed) - 1, std::memory_order_relaxed);
            return;
        }
        ReleaseSlow(block, size);
    }

    // Small blocks handed out and not yet released.
    std::size_t InUse();

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    static constexpr std::size_t kClasses = kLargestBlock / kGranule;
    using Lists = std::array<FreeBlock*, kClasses>;

    static std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGranule; }
    static std::size_t BytesOf(std::size_t sizeClass) { return (sizeClass + 1) * kGranule; }
    bool AtHome() const noexcept { return home_ == &detail::tPoolThreadMark; }
    void* AllocateSlow(std::size_t size);
    void ReleaseSlow(void* block, std::size_t size) noexcept;
    void Lock() noexcept;
    void Unlock() noexcept { lock_.clear(std::memory_order_release); }
    // Under the lock: the blocks other threads gave back, or a new slab's.
    FreeBlock* Refill(std::size_t sizeClass, Lists& into);
    static void* Pop(Lists& lists, std::size_t sizeClass) noexcept {
        FreeBlock* block = lists[sizeClass];
        SOPA_POOL_UNPOISON(block, sizeof(FreeBlock));
        lists[sizeClass] = block->next;
        return block;
    }
    static void Push(Lists& lists, std::size_t sizeClass, void* block) noexcept {
        auto* freed = static_cast<FreeBlock*>(block);
        freed->next = lists[sizeClass];
        lists[sizeClass] = freed;
        SOPA_POOL_POISON(block, BytesOf(sizeClass));
    }

    const void* home_;
    Lists homeFree_{};
    std::atomic<std::size_t> homeInUse_{0};  // written by the home thread only
    std::atomic_flag lock_ = ATOMIC_FLAG_INIT;
    Lists free_{};
    std::size_t inUse_ = 0;
    std::vector<void*> slabs_;
};

}  // namespace engine
