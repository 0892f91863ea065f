// The stall watcher on its own thread, against a heartbeat that the test's main thread beats,
// blocks, marks idle or sends to the background.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/Heartbeat.h"
#include "sdk/native/NativePlatform.h"
#include "sdk/native/StallWatcher.h"

namespace {

using namespace std::chrono_literals;

// Plays the main loop for a real watcher thread and counts the reports that come back. The sleeps
// are chosen against this limit: busy ones of 50 or 100 ms stay well under it, those of 350 ms and
// more go well past it.
constexpr double kLimit = 0.2;  // seconds

class StallWatcherThreadTest : public ::testing::Test {
protected:
    StallWatcherThreadTest()
        : watcher(heartbeat, kLimit, [this](const std::string& info) {
              // The callback runs on the watcher's thread while the test may be reading the list
              // on its own.
              std::lock_guard lock(mutex);
              reports.push_back(info);
          }) {}

    std::vector<std::string> Reports() {
        // The copy is made before the lock is released, so the caller can read it without the
        // mutex.
        std::lock_guard lock(mutex);
        return reports;
    }
    // Frames of about 5 ms for `duration`.
    void RunFrames(std::chrono::milliseconds duration) {
        const auto until = std::chrono::steady_clock::now() + duration;
        while (std::chrono::steady_clock::now() < until) {
            heartbeat.Beat();
            std::this_thread::sleep_for(5ms);
        }
    }

    engine::Heartbeat heartbeat;
    std::mutex mutex;
    std::vector<std::string> reports;  // guarded by mutex
    // Declared last, so it is built after the heartbeat, mutex and list it uses and destroyed
    // before them.
    sdk::native::StallWatcher watcher;
};

TEST_F(StallWatcherThreadTest, AMainThreadBlockedPastTheLimitIsReportedOnceWithHowLong) {
    watcher.Start();
    RunFrames(100ms);
    std::this_thread::sleep_for(600ms);  // busy: no frame ends
    watcher.Stop();
    const auto got = Reports();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_NE(got[0].find("main thread blocked for "), std::string::npos) << got[0];
    EXPECT_NE(got[0].find("limit 0.2 s"), std::string::npos) << got[0];
}

// Looking for a new beat only every 0.2 s would not be enough: a block of 0.35 s may hold two such
// looks or just one, and would be caught only by chance.
TEST_F(StallWatcherThreadTest, ABlockOfLessThanTwiceTheLimitIsReportedAndAShortOneIsNot) {
    watcher.Start();
    RunFrames(50ms);
    std::this_thread::sleep_for(50ms);  // a quarter of the limit
    RunFrames(50ms);
    EXPECT_TRUE(Reports().empty());
    std::this_thread::sleep_for(350ms);  // 1.75 of the limit: reported, whatever else measures it
    RunFrames(50ms);
    watcher.Stop();
    EXPECT_EQ(Reports().size(), 1u);
}

TEST_F(StallWatcherThreadTest, EachStallIsItsOwnReport) {
    watcher.Start();
    for (int stall = 0; stall < 2; ++stall) {
        // The first stall has no beat before it, so its time counts from Start. At 450 ms each
        // stall is over twice the limit and still gives one report; the frames that follow end it.
        std::this_thread::sleep_for(450ms);
        RunFrames(100ms);
    }
    watcher.Stop();
    EXPECT_EQ(Reports().size(), 2u);
}

TEST_F(StallWatcherThreadTest, FramesThatKeepComingAreNeverAStall) {
    watcher.Start();
    RunFrames(700ms);
    watcher.Stop();
    EXPECT_TRUE(Reports().empty());
}

TEST_F(StallWatcherThreadTest, WaitingOnPurposeOrInTheBackgroundIsNotAStall) {
    watcher.Start();
    {
        // The inner braces end the idle mark before the background one is set, so each is tested
        // alone.
        engine::IdleScope waiting(heartbeat);
        std::this_thread::sleep_for(600ms);
    }
    heartbeat.SetBackground(true);
    std::this_thread::sleep_for(600ms);
    heartbeat.SetBackground(false);
    RunFrames(50ms);
    watcher.Stop();
    EXPECT_TRUE(Reports().empty());
}

TEST_F(StallWatcherThreadTest, TheMeasureStartsWhenTheWaitEnds) {
    watcher.Start();
    {
        engine::IdleScope waiting(heartbeat);
        std::this_thread::sleep_for(400ms);
    }
    // By now 500 ms have passed without a beat, but only these 100 ms may count.
    std::this_thread::sleep_for(100ms);  // busy, but for less than the limit
    RunFrames(50ms);
    watcher.Stop();
    EXPECT_TRUE(Reports().empty());
}

TEST_F(StallWatcherThreadTest, ARestartedWatcherMeasuresAfresh) {
    watcher.Start();
    std::this_thread::sleep_for(150ms);
    // Called while already running. Without a fresh measure, 150 ms and the next 100 ms would add
    // up to 250 ms, past the limit.
    watcher.Start();
    EXPECT_TRUE(watcher.Running());
    std::this_thread::sleep_for(100ms);
    heartbeat.Beat();
    watcher.Stop();
    EXPECT_FALSE(watcher.Running());
    EXPECT_TRUE(Reports().empty());
}

TEST(StallWatcherTest, TheLimitIsFiveSecondsUnlessAPositiveOneIsGiven) {
    engine::Heartbeat heartbeat;
    const auto none = [](const std::string&) {};
    EXPECT_EQ(sdk::native::StallWatcher(heartbeat, 0, none).LimitSeconds(), 5.0);
    EXPECT_EQ(sdk::native::StallWatcher(heartbeat, -1, none).LimitSeconds(), 5.0);
    EXPECT_EQ(sdk::native::StallWatcher(heartbeat, 0.25, none).LimitSeconds(), 0.25);
    // The settings' own default has to agree with the watcher's fallback.
    EXPECT_EQ(sdk::native::NativeSettings{}.anrSeconds, 5.0);
}

TEST(StallWatcherTest, TheReportSaysHowLongInTenthsOfASecond) {
    using sdk::native::StallWatcher;
    // 5.04 rounds to 5.0 and loses its zero, while 6.26 becomes 6.3. The limit is not cut to
    // tenths: 0.25 stays whole.
    EXPECT_EQ(StallWatcher::Describe(5.04, 5), "main thread blocked for 5 s without finishing a frame (limit 5 s)");
    EXPECT_EQ(StallWatcher::Describe(6.26, 0.25),
              "main thread blocked for 6.3 s without finishing a frame (limit 0.25 s)");
}

}  // namespace
