// The ANR watch: the count across runs, the reports, the debug calls.
#include <gtest/gtest.h>

#include <limits>
#include <utility>

#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "game/ads/watch/WatchEvents.h"
#include "tests/game/ads/watch/WatchFixture.h"

namespace watchtest {
namespace {

using Vantorel::SystemControlVTL;

class SystemControlVTLTest : public WatchFixture {};

// The stored value is the count read at the start plus one, not a running total: with 0 at the
// start, both reports write 1. HadANR() looks at the count from the start, so it turns true only
// in the next run.
TEST_F(SystemControlVTLTest, EveryANROfARunStoresTheCountAtStartPlusOne) {
    SystemControlVTL& first = StartRun();
    EXPECT_FALSE(first.HadANR());
    engine::LogCapture log;
    first.ANRDetected("blocked 6 s");
    first.ANRDetected("blocked 7 s");
    EXPECT_EQ(app->Prefs().GetInt(SystemControlVTL::PP_ANR_AMOUNT), 1);
    EXPECT_FALSE(first.HadANR());  // only earlier runs count
    EXPECT_TRUE(log.Contains("[ANR tracker]: blocked 6 s"));
    EXPECT_EQ(log.Lines().front().level, engine::LogLevel::Warning);

    // StartRun() quits the first run, which saves the store, and opens the same preference file
    // again, so this run starts with a count of 1.
    EXPECT_TRUE(StartRun().HadANR());
}

TEST_F(SystemControlVTLTest, AStoredCountGrowsByOneAndStopsAtTheLargestInt) {
    constexpr int kMost = std::numeric_limits<int>::max();
    // Traced: 3 gives 4, the largest int less one gives the largest int, and the largest int stays
    // as it is instead of overflowing.
    for (const auto& [stored, next] : {std::pair{3, 4}, {kMost - 1, kMost}, {kMost, kMost}}) {
        SCOPED_TRACE(stored);
        // This run only provides a store to write to. The count is read when a watch starts, so a
        // second run is needed to pick up the planted value.
        StartRun();
        app->Prefs().SetInt(SystemControlVTL::PP_ANR_AMOUNT, stored);
        SystemControlVTL& started = StartRun();
        EXPECT_EQ(started.AnrCount(), stored);
        started.ANRDetected("x");
        EXPECT_EQ(app->Prefs().GetInt(SystemControlVTL::PP_ANR_AMOUNT), next);
    }
}

TEST_F(SystemControlVTLTest, TheCountIsFlushedAtOnce) {
    StartRun().ANRDetected("x");
    // The native side was built on a reference to the app, so it has to go first.
    native.reset();
    app.reset();  // no quit: only what was flushed is on disk
    EXPECT_TRUE(StartRun().HadANR());
}

// Both watches sit on the same object, so the component count shows that the newcomer removed only
// itself and left the first one as the instance.
TEST_F(SystemControlVTLTest, ASecondWatchRemovesItself) {
    SystemControlVTL& first = StartRun();
    auto* second = managers->AddComponent<SystemControlVTL>();
    app->Step();
    EXPECT_EQ(SystemControlVTL::Instance.Get().Get(), &first);
    EXPECT_EQ(managers->GetComponents<SystemControlVTL>().size(), 1u);
    (void)second;
}

TEST_F(SystemControlVTLTest, NativeMessagesReachTheWatchByName) {
    StartRun();
    engine::LogCapture log;
    app->Step();
    // The watcher's start is an information line of its own, no warning of the watch.
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Warning) << line.text;
    // The receiver is found by the object name "Managers", the one the fixture gives the native
    // settings, and by the method's name. The Step afterwards gives the message a frame to arrive.
    native->Bridge().Send("Managers", "DebugFromJava", "diagnostic");
    app->Step();
    EXPECT_TRUE(log.Contains("[FROM JAVA]: diagnostic"));
    native->Bridge().Send("Managers", "ANRDetected", "from the bridge");
    app->Step();
    EXPECT_TRUE(log.Contains("[ANR tracker]: from the bridge"));
    EXPECT_EQ(app->Prefs().GetInt(SystemControlVTL::PP_ANR_AMOUNT), 1);
}

TEST_F(SystemControlVTLTest, RestartingTheWatcherDisablesItsButton) {
    SystemControlVTL& started = StartRun();
    auto* button = managers->CreateChild("Restart")->AddComponent<engine::Button>();
    started.InitSystemControlVTL(button);
    EXPECT_FALSE(button->interactable);
    EXPECT_TRUE(native->Watcher()->Running());
}

TEST_F(SystemControlVTLTest, WithoutTheNativeClassTheWatchStillCounts) {
    StartRun();
    native.reset();
    engine::LogCapture log;
    auto* other = app->Scenes().Active()->CreateRoot("Other");
    // With the first watch still registered, the new one would remove itself as a duplicate, so
    // the instance is cleared by hand.
    SystemControlVTL::Instance = engine::Ref<SystemControlVTL>();
    SystemControlVTL* second = other->AddComponent<SystemControlVTL>();
    // No Step comes before this check: the watch looks for the native class while it is being
    // added.
    EXPECT_TRUE(log.Contains("Native class SystemControlVTL not found"));
    second->ANRDetected("x");
    EXPECT_EQ(app->Prefs().GetInt(SystemControlVTL::PP_ANR_AMOUNT), 1);
}

// Divides by 1024 and rounds: 2560 MB is 2.5 and goes to 2, 3584 MB is 3.5 and goes to 4, 512 MB
// is 0.5 and goes to 0, while 513 MB is just over half and goes to 1. A negative amount gives 0.
TEST(WatchEventsTest, MemoryRoundsToTheNearestGbWithHalvesToEven) {
    const std::pair<long long, long long> cases[] = {{2560, 2}, {3584, 4}, {2869, 3}, {4096, 4}, {1536, 2},
                                                     {512, 0},  {513, 1},  {0, 0},    {-5, 0}};
    for (const auto& [mb, gb] : cases) EXPECT_EQ(Vantorel::MemoryGbRoundedToEven(mb), gb) << mb << " MB";
}

}  // namespace
}  // namespace watchtest
