// The stand-ins' timeline: completions due at a game time are handed to the worker thread at
// the first frame at or after it, and that frame waits for them; main-thread completions run
// at the frame. Also the main-thread queue under many posting threads.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/services/MainThreadQueue.h"
#include "sdk/sim/Timeline.h"

namespace {

// A frame loop in miniature: a clock stepped by hand, the queue run first, then the tick.
struct Frames {
    engine::MainThreadQueue queue;
    double now = 0;
    sdk::sim::Timeline timeline{queue, [this] { return now; }, 11};

    void Step(double seconds = 0.05) {
        now += seconds;
        queue.RunPending();
        timeline.Tick();
    }
};

TEST(TimelineThreadTest, WorkerCompletionRunsAtTheFirstFrameAtOrAfterItsTimeAndTheFrameWaits) {
    Frames frames;
    const std::thread::id main = std::this_thread::get_id();
    std::atomic<bool> onWorker{false};
    std::vector<double> posted;
    frames.timeline.AtWorker(0.12, [&] {
        onWorker = std::this_thread::get_id() != main;
        // Slow work: the frame that handed it over still sees its post.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        frames.timeline.PostToMain([&] { posted.push_back(frames.now); });
    });
    frames.Step();  // 0.05
    frames.Step();  // 0.10
    EXPECT_EQ(frames.queue.PendingCount(), 0u);
    frames.Step();  // 0.15: handed over, waited for
    EXPECT_TRUE(onWorker);
    EXPECT_EQ(frames.queue.PendingCount(), 1u);
    EXPECT_TRUE(posted.empty());
    frames.Step();  // the result runs on the main thread at the next frame
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_DOUBLE_EQ(posted[0], 0.2);
}

TEST(TimelineThreadTest, MainCompletionWithNoDelayRunsAtTheNextFrameInOrder) {
    Frames frames;
    std::vector<int> ran;
    frames.timeline.AtMain(0, [&] {
        ran.push_back(1);
        frames.timeline.AtMain(0, [&] { ran.push_back(3); });  // asked inside a tick: the next one
    });
    frames.timeline.AtMain(0, [&] { ran.push_back(2); });
    EXPECT_TRUE(ran.empty());
    frames.Step(0);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    frames.Step(0);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(frames.timeline.PendingCount(), 0u);
}

TEST(TimelineThreadTest, GeneratorsAreSeededFromTheRunAndTheStandInsName) {
    Frames a;
    Frames b;
    EXPECT_EQ(a.timeline.Generator("admob")(), b.timeline.Generator("admob")());
    EXPECT_NE(a.timeline.Generator("admob")(), a.timeline.Generator("levelplay")());
}

TEST(TimelineThreadTest, QueueTakesJobsFromManyThreadsWhileTheMainThreadRunsThem) {
    engine::MainThreadQueue queue;
    constexpr int kThreads = 8;
    constexpr int kJobs = 2000;
    std::vector<int> next(kThreads, 0);  // main thread only
    bool ordered = true;
    std::atomic<int> finished{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kJobs; ++i)
                queue.Post([&, t, i] {
                    ordered = ordered && next[t] == i;
                    ++next[t];
                });
            ++finished;
        });
    while (finished < kThreads) queue.RunPending();
    for (auto& thread : threads) thread.join();
    queue.RunPending();
    EXPECT_TRUE(ordered);
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(next[t], kJobs);
}

}  // namespace
