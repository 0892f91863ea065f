// The block pool that objects, components and their lists live in, and the life slots weak
// references read: blocks and slots are reused, and reuse never brings a dead target back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/LifeSlots.h"
#include "engine/core/Object.h"
#include "tests/engine/TestApp.h"
#include "tests/engine/core/Recorder.h"

namespace enginetest {
namespace {

using engine::BlockPool;
using engine::Object;
using engine::Ref;
using engine::Scene;

TEST(BlockPoolTest, ReleasedBlocksServeTheirSizeClassAgain) {
    BlockPool pool;
    void* small = pool.Allocate(40);
    void* other = pool.Allocate(100);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(small) % 16, 0u);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(other) % 16, 0u);
    EXPECT_EQ(pool.InUse(), 2u);
    pool.Release(small, 40);
    // 33..48 bytes share a class; a block of another class is not handed out for it.
    EXPECT_EQ(pool.Allocate(100 - 60), small);
    void* again = pool.Allocate(48);
    EXPECT_NE(again, small);
    EXPECT_NE(again, other);
    // Larger than the largest class: the general allocator's, not counted.
    void* large = pool.Allocate(BlockPool::kLargestBlock + 1);
    EXPECT_EQ(pool.InUse(), 3u);
    pool.Release(large, BlockPool::kLargestBlock + 1);
    for (void* block : {small, again}) pool.Release(block, 48);
    pool.Release(other, 100);
    EXPECT_EQ(pool.InUse(), 0u);
}

TEST(BlockPoolThreadTest, BlocksReleasedOnOtherThreadsComeBackToTheHomeThread) {
    BlockPool pool;
    std::vector<void*> blocks;
    for (int i = 0; i < 2000; ++i) blocks.push_back(pool.Allocate(64));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&pool, &blocks, t] {
            for (std::size_t i = static_cast<std::size_t>(t); i < blocks.size(); i += 4) pool.Release(blocks[i], 64);
            // A thread of its own allocates and releases behind the lock too.
            for (int i = 0; i < 100; ++i) pool.Release(pool.Allocate(64), 64);
        });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(pool.InUse(), 0u);
    // The home thread gets every one of them back (after what is left of its own slabs, and
    // before it needs more than one new slab).
    std::vector<void*> again;
    for (std::size_t i = 0; i < blocks.size() + 256; ++i) again.push_back(pool.Allocate(64));
    std::sort(blocks.begin(), blocks.end());
    std::sort(again.begin(), again.end());
    EXPECT_TRUE(std::includes(again.begin(), again.end(), blocks.begin(), blocks.end()));
    for (void* block : again) pool.Release(block, 64);
    EXPECT_EQ(pool.InUse(), 0u);
}

TEST(BlockPoolThreadTest, SlotsEndedOnOtherThreadsStayEndedWhenReused) {
    engine::LifeSlots slots;
    std::uint64_t generation = 0;
    engine::LifeSlot* first = slots.Acquire(generation);
    const std::uint64_t firstGeneration = generation;
    std::thread([&] { slots.Release(first); }).join();
    EXPECT_NE(first->generation.load(), firstGeneration);
    // The home thread serves its own free slots first, then those released elsewhere.
    std::uint64_t next = 0;
    engine::LifeSlot* reused = nullptr;
    for (int i = 0; i < 2048 && reused != first; ++i) reused = slots.Acquire(next);
    ASSERT_EQ(reused, first);
    EXPECT_NE(next, firstGeneration);
    EXPECT_EQ(first->generation.load(), next);
}

class PooledObjectTest : public EngineTest {};

TEST_F(PooledObjectTest, AReferenceToADestroyedObjectStaysNoneWhenItsMemoryIsReused) {
    Scene& scene = Load([](Scene& s) { s.CreateRoot("Holder"); });
    Object* first = scene.Root(0)->CreateChild("First");
    Recorder* firstRecorder = first->AddComponent<Recorder>(journal, "F");
    const Ref<Object> firstRef = first;
    const Ref<Recorder> firstRecorderRef = firstRecorder;
    engine::Destroy(first);
    app.Step();
    ASSERT_FALSE(firstRef);

    // The pool hands the freed blocks out again (last freed, first out).
    Object* second = scene.Root(0)->CreateChild("Second");
    Recorder* secondRecorder = second->AddComponent<Recorder>(journal, "S");
    EXPECT_EQ(static_cast<void*>(second), static_cast<void*>(first));
    EXPECT_EQ(static_cast<void*>(secondRecorder), static_cast<void*>(firstRecorder));
    EXPECT_FALSE(firstRef);
    EXPECT_FALSE(firstRecorderRef);
    EXPECT_EQ(firstRef.Get(), nullptr);
    const Ref<Object> secondRef = second;
    EXPECT_EQ(secondRef.Get(), second);
    EXPECT_FALSE(firstRef == secondRef);
}

TEST_F(PooledObjectTest, ObjectsMadeFromReusedBlocksHearEveryHookInOrder) {
    // Each load frees the last scene's objects and makes the new ones in the same blocks.
    const auto setUp = [this](Scene& s) {
        Object* root = s.CreateRoot("Root");
        root->AddComponent<Recorder>(journal, "A");
        root->CreateChild("Child")->AddComponent<Recorder>(journal, "B");
    };
    std::vector<Journal> loads;
    for (int load = 0; load < 3; ++load) {
        journal.clear();
        Load(setUp);
        app.Step();
        loads.push_back(journal);
    }
    const Journal firstLoad{"A.create", "A.enable", "B.create", "B.enable", "A.first", "B.first", "A.frame", "B.frame"};
    const Journal reload{"A.disable", "B.disable", "A.destroy", "B.destroy", "A.create", "A.enable",
                         "B.create",  "B.enable",  "A.first",   "B.first",   "A.frame",  "B.frame"};
    EXPECT_EQ(loads[0], firstLoad);
    EXPECT_EQ(loads[1], reload);
    EXPECT_EQ(loads[2], reload);
}

}  // namespace
}  // namespace enginetest
