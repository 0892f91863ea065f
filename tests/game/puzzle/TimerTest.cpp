// The board's clock: at rest until the first drag, then minutes and seconds of game time.
#include <gtest/gtest.h>

#include "game/puzzle/Timer.h"
#include "tests/engine/TestApp.h"

namespace {

// The fixture hangs a Timer and its two labels under one Clock object, so a test drives game time
// through the app and reads the result as shown text.
class TimerTest : public enginetest::EngineTest {
protected:
    TimerTest() {
        Load([this](engine::Scene& scene) {
            engine::Object* root = scene.CreateRoot("Clock");
            minutes = root->CreateChild("Minutes")->AddComponent<engine::TextLabel>();
            seconds = root->CreateChild("Seconds")->AddComponent<engine::TextLabel>();
            timer = root->AddComponent<Timer>();
            timer->minutesText = minutes;
            timer->secondsText = seconds;
        });
    }
    std::string Shown() const { return minutes->Text() + " " + seconds->Text(); }

    engine::TextLabel* minutes = nullptr;
    engine::TextLabel* seconds = nullptr;
    Timer* timer = nullptr;
};

TEST_F(TimerTest, AnUntouchedBoardShowsZeroForAsLongAsItStaysOpen) {
    EXPECT_EQ(Shown(), "00 00");
    app.RunFor(125);
    EXPECT_EQ(Shown(), "00 00");
    EXPECT_FALSE(timer->timerWorking);
}

TEST_F(TimerTest, CountsFromTheStartAndTurnsTheMinute) {
    app.RunFor(3);
    timer->StartTimer();
    EXPECT_TRUE(timer->timerWorking);
    EXPECT_EQ(Shown(), "00 00");
    // 599 seconds are 9 * 60 + 59, so the labels read "09 59"; one second more carries into the
    // minute and clears the seconds.
    app.RunFor(599);
    EXPECT_EQ(Shown(), "09 59");
    app.RunFor(1);
    EXPECT_EQ(Shown(), "10 00");
    EXPECT_NEAR(timer->actualTime, 600, 1e-6);
}

TEST_F(TimerTest, StopKeepsTheLastTimeAndResetGoesBackToRest) {
    timer->StartTimer();
    // 65.5 seconds are one minute and 5.5 seconds. The label drops the fraction, giving "01 05",
    // not the "01 06" that rounding would give.
    app.RunFor(65.5);
    timer->StopTimer();
    EXPECT_FALSE(timer->timerWorking);
    app.RunFor(10);
    EXPECT_EQ(Shown(), "01 05");
    timer->ResetTimer();
    EXPECT_EQ(Shown(), "00 00");
    // Starting after a reset counts from zero: two seconds show "00 02", without the earlier 65.5.
    timer->StartTimer();
    app.RunFor(2);
    EXPECT_EQ(Shown(), "00 02");
}

}  // namespace
