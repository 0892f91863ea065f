/*
 * Calls the AdMob handlers from several threads at once while the main thread runs frames.
 * Handlers only queue jobs, and app.Step() runs them on the main thread, so the subscribers here
 * touch plain variables without a lock. One test checks that no job is lost or reordered within
 * its thread, the other that jobs racing with the adapter's removal do nothing.
 */
#include <gtest/gtest.h>

#include <thread>

#include "game/ads/admob/AdmobAdsSystem.h"
#include "tests/game/ads/AdapterFixture.h"

namespace {

using Vantorel::AdmobAdsSystem;

class AdmobHandOffThreadTest : public adstest::AdapterTest<AdmobAdsSystem> {};

// Many SDK threads call the handlers at once: every job runs at the next frame on the main
// thread, each thread's jobs in the order it posted them.
TEST_F(AdmobHandOffThreadTest, ManyThreadsPostingAtOnceLoseNothingAndKeepEachThreadsOrder) {
    constexpr int kThreads = 8;
    constexpr int kPosts = 250;
    adapter->Initialize();
    Sim().AnswerInit({});
    app.Step();
    std::vector<std::int64_t> paid;
    AdmobAdsSystem::OnPaidEvent->Subscribe(
        this, [&](const sdk::admob::AdValue& value, const std::string&) { paid.push_back(value.Value); });
    int clicks = 0;
    AdmobAdsSystem::OnRewardedClicked->Subscribe(this, [&] { ++clicks; });
    // Made once on the main thread and copied into each worker, so the workers never touch the
    // adapter pointer itself.
    const AdmobAdsSystem::Self self(adapter);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([self, t] {
            for (int i = 0; i < kPosts; ++i) {
                // The value carries its origin: thread number times 10000 plus the post's index,
                // which stays below 250. So 30007 is the eighth post of thread 3, and division and
                // remainder recover both parts.
                AdmobAdsSystem::RewardedHandleOnPaidEvent(self, {t * 10000 + i, "USD"});
                AdmobAdsSystem::RewardedHandleOnClicked(self);
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_TRUE(paid.empty()) << "nothing runs before the next frame";
    app.Step();
    ASSERT_EQ(paid.size(), static_cast<std::size_t>(kThreads * kPosts));
    EXPECT_EQ(clicks, kThreads * kPosts);
    // Starts at -1 so that index 0 passes the strict comparison, which also fails on a repeated
    // value.
    std::vector<std::int64_t> last(kThreads, -1);
    for (std::int64_t value : paid) {
        const auto thread = static_cast<std::size_t>(value / 10000);
        EXPECT_GT(value % 10000, last[thread]);
        last[thread] = value % 10000;
    }
}

// Threads keep posting while the main thread removes the adapter: the jobs find it gone.
TEST_F(AdmobHandOffThreadTest, PostsRacingTheAdaptersRemovalReachNoFreedAdapter) {
    const AdmobAdsSystem::Self self(adapter);
    std::atomic<bool> go{true};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([self, &go] {
            while (go) AdmobAdsSystem::BannerHandleOnImpressionRecorded(self);
        });
    app.Step();
    engine::Destroy(adapter);
    for (int i = 0; i < 5; ++i) app.Step();
    go = false;
    // The workers hold a reference to go, so they must end before it leaves scope. Joining also
    // means that every post is queued before the last step, whose jobs must leave the log empty.
    for (auto& thread : threads) thread.join();
    TakeLog();
    app.Step();
    EXPECT_TRUE(TakeLog().empty());
}

}  // namespace
