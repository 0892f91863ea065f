// Jobs posted from many threads run on the main thread at the next frame, in each thread's
// posting order. Suites whose name ends in ThreadTest start threads and also run under
// ThreadSanitizer (see test.sh).
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/Object.h"
#include "engine/services/MainThreadQueue.h"
#include "tests/engine/TestApp.h"
#include "tests/engine/core/Recorder.h"

namespace enginetest {
namespace {

constexpr int kThreads = 8;
constexpr int kJobsPerThread = 1000;

struct Ran {
    int thread;
    int index;
    bool onMainThread;
    long long frame;
};

class MainThreadQueueTest : public EngineTest {
protected:
    void Post(int thread, int index) {
        app.MainThread().Post([this, thread, index] {
            ran.push_back({thread, index, std::this_thread::get_id() == mainThread, app.Time().frame});
        });
    }
    // Every job ran once, on the main thread, and each thread's jobs in posting order.
    void ExpectAllRanInOrder() const {
        ASSERT_EQ(ran.size(), static_cast<std::size_t>(kThreads * kJobsPerThread));
        std::vector<int> next(kThreads, 0);
        for (const Ran& r : ran) {
            ASSERT_TRUE(r.onMainThread);
            ASSERT_EQ(r.index, next[r.thread]) << "thread " << r.thread;
            ++next[r.thread];
        }
    }

    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<Ran> ran;  // touched by the main thread only
};

class MainThreadQueueThreadTest : public MainThreadQueueTest {};

TEST_F(MainThreadQueueThreadTest, JobsFromManyThreadsWaitForTheNextFrameAndKeepEachThreadsOrder) {
    app.Step();
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([this, t] {
            for (int i = 0; i < kJobsPerThread; ++i) Post(t, i);
        });
    for (auto& thread : threads) thread.join();

    EXPECT_TRUE(ran.empty()) << "nothing runs before the next frame";
    EXPECT_EQ(app.MainThread().PendingCount(), static_cast<std::size_t>(kThreads * kJobsPerThread));
    app.Step();
    ExpectAllRanInOrder();
    for (const Ran& r : ran) ASSERT_EQ(r.frame, 2);
    EXPECT_EQ(app.MainThread().PendingCount(), 0u);
}

TEST_F(MainThreadQueueThreadTest, JobsPostedWhileFramesRunAllArriveInOrder) {
    std::atomic<int> running{kThreads};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([this, t, &running] {
            for (int i = 0; i < kJobsPerThread; ++i) {
                Post(t, i);
                if (i % 100 == 0) std::this_thread::yield();
            }
            --running;
        });
    while (running > 0) app.Step();
    for (auto& thread : threads) thread.join();
    app.Step();
    ExpectAllRanInOrder();
}

TEST_F(MainThreadQueueTest, AJobPostedByAJobWaitsForTheFrameAfter) {
    Load([](engine::Scene& s) { s.CreateRoot("Hooked"); });
    auto* hooked = app.Scenes().Active()->Root(0)->AddComponent<Recorder>(journal, "R");
    hooked->onFrame = [this](Recorder&) { journal.push_back("frame " + std::to_string(app.Time().frame)); };
    hooked->noteFrames = false;
    journal.clear();
    app.MainThread().Post([this] {
        journal.push_back("outer at " + std::to_string(app.Time().frame));
        app.MainThread().Post([this] { journal.push_back("inner at " + std::to_string(app.Time().frame)); });
    });
    app.Step();
    app.Step();
    EXPECT_EQ(journal, (Journal{"outer at 1", "frame 1", "inner at 2", "frame 2"}));
}

// Many threads post through posters while frames run and while the queue goes away: every job
// posted before the queue went runs once, in each thread's order; later ones are refused.
TEST(MainThreadQueueStressThreadTest, ManyPostersWhileFramesRunAndTheQueueGoes) {
    constexpr int kPosters = 64;
    constexpr int kJobs = 400;
    auto queue = std::make_unique<engine::MainThreadQueue>();
    std::vector<std::vector<int>> seen(kPosters);  // written by the main thread only
    std::vector<std::atomic<int>> accepted(kPosters);
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kPosters; ++t)
        threads.emplace_back([&, t, poster = queue->Poster()] {
            while (!go) std::this_thread::yield();
            for (int i = 0; i < kJobs; ++i)
                if (poster.Post([&seen, t, i] { seen[t].push_back(i); })) ++accepted[t];
        });
    go = true;
    for (int frame = 0; frame < 200; ++frame) queue->RunPending();
    queue->RunPending();
    queue.reset();  // posters still running now post into nothing
    for (auto& thread : threads) thread.join();

    for (int t = 0; t < kPosters; ++t) {
        // A job accepted just before the queue went is dropped with it: ran <= accepted.
        ASSERT_LE(seen[t].size(), static_cast<std::size_t>(accepted[t].load())) << "poster " << t;
        for (std::size_t i = 0; i < seen[t].size(); ++i) ASSERT_EQ(seen[t][i], static_cast<int>(i)) << "poster " << t;
    }
    EXPECT_FALSE(engine::MainThreadPoster().Post([] {})) << "a poster without a queue refuses";
}

// A loop asleep until its next event is woken by the first job of an empty queue, from the
// posting thread; a cleared wake is never called again.
TEST(MainThreadQueueWakeThreadTest, TheFirstJobOfAnEmptyQueueWakesTheLoop) {
    engine::MainThreadQueue queue;
    std::atomic<int> wakes{0};
    queue.SetWake([&wakes] { ++wakes; });
    std::thread([poster = queue.Poster()] {
        poster.Post([] {});
        poster.Post([] {});
    }).join();
    EXPECT_EQ(wakes, 1) << "the second job found the queue awake already";
    queue.RunPending();
    queue.Post([] {});
    EXPECT_EQ(wakes, 2);
    queue.RunPending();
    queue.SetWake({});
    queue.Post([] {});
    EXPECT_EQ(wakes, 2);
}

}  // namespace
}  // namespace enginetest
