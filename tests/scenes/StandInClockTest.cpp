// The stand-ins' timeline and a loop that sleeps until the app has something due: what the
// stand-ins ask for later makes the app due then, so a resting desktop wakes for it.
#include <gtest/gtest.h>

#include "scenes/StandInClock.h"
#include "sdk/sim/Timeline.h"
#include "tests/engine/TestApp.h"

namespace {

class StandInClockTest : public enginetest::EngineTest {};

TEST_F(StandInClockTest, WhatTheStandInsAskForLaterMakesTheAppDueThen) {
    Load([](engine::Scene& scene) { scene.CreateRoot("Managers")->AddComponent<scenes::StandInClock>(); });
    sdk::sim::Timeline* timeline = sdk::sim::Timeline::Current();
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(app.NextDue().seconds, engine::SchedulerDue::kNever);

    int ran = 0;
    timeline->AtMain(2.0, [&ran] { ++ran; });
    timeline->AtWorker(0.3, [] {});
    EXPECT_DOUBLE_EQ(app.NextDue().seconds, 0.3);
    app.RunFor(0.35);
    EXPECT_NEAR(app.NextDue().seconds, 1.65, 1e-9);
    app.RunFor(1.7);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(app.NextDue().seconds, engine::SchedulerDue::kNever);
}

// The consent stand-in answers at the next tick, asked from inside a frame: the app must be
// due at once after that frame, or a resting desktop sleeps a whole second per answer.
TEST_F(StandInClockTest, WhatIsAskedForTheNextTickInsideAFrameMakesTheAppDueAtOnce) {
    Load([](engine::Scene& scene) { scene.CreateRoot("Managers")->AddComponent<scenes::StandInClock>(); });
    sdk::sim::Timeline* timeline = sdk::sim::Timeline::Current();
    ASSERT_NE(timeline, nullptr);
    bool asked = false;
    int ran = 0;
    timeline->AtMain(0.1, [&] {
        asked = true;
        timeline->AtMain(0, [&ran] { ++ran; });
    });
    for (int frame = 0; frame < 60 && !asked; ++frame) app.Step();
    ASSERT_TRUE(asked);
    ASSERT_EQ(ran, 0);
    const engine::AppDue due = app.NextDue();
    EXPECT_TRUE(due.everyFrame || due.seconds == 0);
    app.Step();
    EXPECT_EQ(ran, 1);
}

}  // namespace
