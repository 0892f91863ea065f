// The board's clock in the real puzzle scene counts game time: while the game clock stands
// (the app paused, an ad over the game) and real time runs, the board's time stands too.
#include <gtest/gtest.h>

#include "tests/game/puzzle/PuzzleSceneFixture.h"

namespace {

class PuzzleClockTest : public puzzletest::PuzzleSceneTest {
protected:
    std::string Shown() const {
        return engine::Find("Minutes")->GetComponent<engine::TextLabel>()->Text() + ":" +
               engine::Find("Seconds")->GetComponent<engine::TextLabel>()->Text();
    }
};

TEST_F(PuzzleClockTest, TheBoardsTimeStandsWhileOnlyRealTimeRuns) {
    Start("BEAVER,DONKEY,FERRET,JAGUAR,MONKEY,RABBIT,TURTLE,WALRUS,BADGER");
    app.Input().PointerDown(Centre({4, 4}));
    app.Step();
    app.Input().PointerUp(Centre({4, 4}));
    ASSERT_TRUE(Clock().timerWorking);
    app.RunFor(3);
    ASSERT_EQ(Shown(), "00:03");

    for (int i = 0; i < 120; ++i) app.Step(0, 0.5);  // a minute of real time, no game time
    EXPECT_EQ(Shown(), "00:03");
    app.RunFor(2);
    EXPECT_EQ(Shown(), "00:05") << "the minute of real time is not on the board's clock";
    EXPECT_NEAR(Clock().actualTime, 5, 0.05);
}

}  // namespace
