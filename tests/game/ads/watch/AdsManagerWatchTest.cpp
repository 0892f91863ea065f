// The manager's side of the watch: the "ANR" and "low_memory" events, the forced ANR, and
// what an ANR of this run means for the next start-up.
#include <gtest/gtest.h>

#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "game/ads/watch/SystemControlVTL.h"
#include "game/firebase/FirebaseManager.h"
#include "sdk/firebase/AnalyticsSink.h"
#include "tests/game/ads/AdsFixture.h"

namespace {

using sdk::firebase::AnalyticsEvent;
using sdk::firebase::AnalyticsSink;
using Vantorel::SystemControlVTL;

// Drives the ANR watch and the low-memory report through a fully started manager and reads what
// reaches analytics. StartReady comes first in each test; it waits for analytics and throws away
// the start-up events, so that Events returns what the test itself caused. Destroying the manager
// and starting again stands for a new run, which sees the stored ANR count but begins with a fresh
// low-memory limit.
class AdsManagerWatchTest : public adstest::AdsTest {
protected:
    // Runs until analytics is ready and the adapter chosen; the events so far are dropped.
    void StartReady(const std::function<void(Vantorel::AdsManager&)>& configure = {}) {
        StartServing(configure);
        // A failed ASSERT returns from this helper, not from the calling test, and it needs a void
        // function, so StartReady cannot return a value.
        ASSERT_TRUE(FirebaseManager::Instance.Get() && FirebaseManager::Instance.Get()->IsFireBaseReady());
        AnalyticsSink::Take();
    }
    static std::vector<std::string> Events() {
        std::vector<std::string> described;
        // Take empties the sink, so a second call describes just the events sent since the first.
        for (const AnalyticsEvent& event : AnalyticsSink::Take()) described.push_back(AnalyticsSink::Describe(event));
        return described;
    }
};

TEST_F(AdsManagerWatchTest, TwoANRsInOneRunBothSendCountOne) {
    StartReady();
    SystemControlVTL* watch = SystemControlVTL::Instance.Get().Get();
    ASSERT_NE(watch, nullptr);
    EXPECT_EQ(&watch->GetObject(), &ads->GetObject());
    watch->ANRDetected("a");
    watch->ANRDetected("b");
    // The number sent is the count at start plus one, here 0 + 1, and the first ANR does not raise
    // it for the second.
    EXPECT_EQ(Events(), (std::vector<std::string>{"ANR count=1", "ANR count=1"}));
}

TEST_F(AdsManagerWatchTest, WithoutAnalyticsTheANRIsStillCounted) {
    StartReady();
    engine::Destroy(FirebaseManager::Instance.Get().Get());
    app.Step();
    SystemControlVTL::Instance.Get()->ANRDetected("a");
    // Storing the count does not wait for analytics, so the next start-up still learns of the ANR.
    EXPECT_EQ(app.Prefs().GetInt(SystemControlVTL::PP_ANR_AMOUNT), 1);
    EXPECT_TRUE(Events().empty());
}

TEST_F(AdsManagerWatchTest, TheFirstLowMemoryWarningOfARunIsOneEvent) {
    // In units of 1024 MB, 2560 is 2.5 and goes to the even 2, 3584 is 3.5 and goes to 4, and 2869
    // is about 2.8 and goes to 3.
    const std::pair<int, const char*> memories[] = {{2560, "2"}, {3584, "4"}, {2869, "3"}};
    for (const auto& [mb, gb] : memories) {
        app.Device().memoryMb = mb;
        app.Device().model = "Pixel Test";
        StartReady();
        app.LowMemory();
        // The forced event shares the once-per-run limit with the system's warnings, so three
        // triggers give one event.
        ads->ForceLowMemoryEvent();
        app.LowMemory();
        EXPECT_EQ(Events(),
                  std::vector<std::string>{std::string("low_memory memory=") + gb + " model=Pixel Test action=none"})
            << mb << " MB";
        // The limit ends with the manager, so the next memory size needs a new one.
        engine::Destroy(&ads->GetObject());
        app.Step();
    }
}

TEST_F(AdsManagerWatchTest, WithoutAnalyticsTheLowMemoryReportIsDroppedForTheRun) {
    StartReady();
    engine::Destroy(FirebaseManager::Instance.Get().Get());
    app.Step();
    // With no analytics to take it, this warning still uses up the run's single report. That is
    // why the later one stays silent even though analytics is ready again.
    app.LowMemory();
    EXPECT_TRUE(Events().empty());
    app.Scenes().Active()->CreateRoot("Analytics")->AddComponent<FirebaseManager>();
    RunUntil([] { return FirebaseManager::Instance.Get() && FirebaseManager::Instance.Get()->IsFireBaseReady(); }, 1);
    app.LowMemory();
    EXPECT_TRUE(Events().empty());
}

TEST_F(AdsManagerWatchTest, ForceANRWithoutAWatchOnlyLogs) {
    StartReady([](Vantorel::AdsManager& m) { m.m_detectANR = false; });
    EXPECT_FALSE(SystemControlVTL::Instance.Get());
    // Drops the start-up messages, so the exact comparison below sees ForceANR's line alone.
    adLog.clear();
    engine::LogCapture log;
    auto* button = ads->GetObject().CreateChild("ANRButton")->AddComponent<engine::Button>();
    ads->ForceANR(button);
    EXPECT_EQ(adLog, std::vector<std::string>{"ForceANR: no ANR watch is attached"});
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"ForceANR: no ANR watch is attached"});
    EXPECT_TRUE(button->interactable);
    EXPECT_FALSE(ads->HadANR());
}

// An ANR of one run, then a start-up that serves no ads because of it.
TEST_F(AdsManagerWatchTest, AnANRThenActionWithANRTwoLeavesNoAdapter) {
    StartReady();
    SystemControlVTL::Instance.Get()->ANRDetected("stalled");
    EXPECT_FALSE(ads->HadANR());  // this run keeps its adapter
    ASSERT_NE(ads->AdsSystem(), nullptr);

    // The next run on the same store.
    engine::Destroy(&ads->GetObject());
    app.Step();
    // The lists still hold the first run's entries; without clearing them, the checks below could
    // not tell which run made an adapter.
    adapters.clear();
    adLog.clear();
    SetAdSettings("{\"ActionWithANR\": 2}");
    // The banner is switched on so that finding it off later proves that start-up turned it off.
    Start([](Vantorel::AdsManager& m) { m.m_useBanner = true; });
    // Selection counts as finished even when it ends with no adapter, so this wait does not hang
    // on the refused case.
    RunUntil([this] { return ads->IsAdNetworkSelected(); }, 3);
    EXPECT_TRUE(ads->HadANR());
    EXPECT_EQ(ads->AdsSystem(), nullptr);
    EXPECT_TRUE(adapters.empty());
    EXPECT_FALSE(ads->m_useBanner);
    EXPECT_TRUE(Logged("AdsSystem could not be created, Ads will not be shown this session"));
}

}  // namespace
