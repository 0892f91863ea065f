#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <vector>

namespace engine {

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
    static BlockPool& Shared();

    // `size` bytes aligned to 16; never null (throws std::bad_alloc as operator new does).
    void* Allocate(std::size_t size);
    // Gives back a block from Allocate with the same `size`.
    void Release(void* block, std::size_t size) noexcept;

    // Small blocks handed out and not yet released.
    std::size_t InUse();

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    static constexpr std::size_t kClasses = kLargestBlock / kGranule;
    using Lists = std::array<FreeBlock*, kClasses>;

    bool AtHome() const noexcept;
    void Lock() noexcept;
    void Unlock() noexcept { lock_.clear(std::memory_order_release); }
    // Under the lock: the blocks other threads gave back, or a new slab's.
    FreeBlock* Refill(std::size_t sizeClass, Lists& into);
    static void* Pop(Lists& lists, std::size_t sizeClass) noexcept;
    static void Push(Lists& lists, std::size_t sizeClass, void* block) noexcept;

    const void* home_;
    Lists homeFree_{};
    std::atomic<std::size_t> homeInUse_{0};  // written by the home thread only
    std::atomic_flag lock_ = ATOMIC_FLAG_INIT;
    Lists free_{};
    std::size_t inUse_ = 0;
    std::vector<void*> slabs_;
};

}  // namespace engine
