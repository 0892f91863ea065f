// A real stall of the main loop, seen by the watcher thread and reported to the watch once
// the main thread runs again.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "tests/game/ads/watch/WatchFixture.h"

namespace watchtest {
namespace {

using Vantorel::SystemControlVTL;

class SystemControlVTLThreadTest : public WatchFixture {
protected:
    int StoredCount() { return app->Prefs().GetInt(SystemControlVTL::PP_ANR_AMOUNT); }
    int Reports(const engine::LogCapture& log) {
        int n = 0;
        for (const auto& text : log.Texts()) n += text.rfind("[ANR tracker]: main thread blocked for ", 0) == 0;
        return n;
    }
};

TEST_F(SystemControlVTLThreadTest, AMainThreadBlockedPastTheLimitIsCountedOnce) {
    StartRun(0.2);
    engine::LogCapture log;
    for (int i = 0; i < 5; ++i) app->Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(700));  // a hung frame
    EXPECT_EQ(Reports(log), 0);  // nothing reaches the watch while the main thread is blocked
    app->Step();
    EXPECT_EQ(Reports(log), 1);
    EXPECT_EQ(StoredCount(), 1);
    for (int i = 0; i < 5; ++i) app->Step();
    EXPECT_EQ(Reports(log), 1);
}

TEST_F(SystemControlVTLThreadTest, AWaitMarkedIdleIsNoStall) {
    StartRun(0.2);
    engine::LogCapture log;
    app->Step();
    {
        engine::IdleScope waiting;
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
    }
    app->Step();
    app->Step();
    EXPECT_EQ(Reports(log), 0);
    EXPECT_EQ(StoredCount(), 0);
}

TEST_F(SystemControlVTLThreadTest, CreateANRBlocksPastTheLimitAndIsReported) {
    SystemControlVTL& started = StartRun(0.2);
    auto* button = managers->CreateChild("ANRButton")->AddComponent<engine::Button>();
    engine::LogCapture log;
    app->Step();
    started.CreateANR(button);
    EXPECT_FALSE(button->interactable);
    app->Step();
    EXPECT_EQ(Reports(log), 1);
}

}  // namespace
}  // namespace watchtest
