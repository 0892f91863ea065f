/*
 * Drives the rate prompt, the parental gate and the review flow in a headless app whose time moves
 * only when a test steps it. One fixture starts the app several times on one preference file, so
 * the values that delay or retire the prompt carry over from run to run. The other sets the review
 * library's outcome, goes through prompt and gate, and measures how long the store page takes to
 * open. The outcome must be set before the rate button is pressed, and the gate must be passed
 * before any flow starts.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "engine/services/Log.h"
#include "game/ads/AdsManager.h"
#include "game/puzzle/ShellAccess.h"
#include "game/rate/RateController.h"
#include "game/rate/RateFunctions.h"
#include "game/rate/RateNativo.h"
#include "sdk/review/ReviewClient.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

// Each start of the app is a new app on the same preference file, opening the puzzle scene.
class RatePromptStartsTest : public ::testing::Test {
protected:
    // The process id keeps parallel runs apart. A file left by an earlier process with the same id
    // is removed first, because its stored values would make the first start look like a later
    // one.
    RatePromptStartsTest() : file_(::testing::TempDir() + "rate-starts-" + std::to_string(::getpid()) + ".sqlite") {
        std::remove(file_.c_str());
    }
    ~RatePromptStartsTest() override { std::remove(file_.c_str()); }

    // One run of the app, from opening the puzzle scene to quitting. Tests close each earlier run
    // in its own block, so it has quit before the next one opens the same file.
    struct Start {
        explicit Start(const std::string& file)
            : app(shelltest::Options("English", file), std::make_unique<engine::HeadlessPlatform>()) {
            shelltest::RegisterScenes(app);
            app.Scenes().LoadNow("Word_Search");
        }
        ~Start() { app.Quit(); }
        bool PromptShown() { return engine::Find("RatePrompt") != nullptr; }
        // The result of Find is used directly, so the button has to exist when this is called.
        void Press(const std::string& name) { engine::Find(name)->GetComponent<engine::Button>()->Press(); }
        // The player finishes a board, as the puzzle's last found word reports it.
        void CompleteBoard() { puzzle::BoardCompleted(); }
        engine::App app;
    };

    std::string file_;
};

// Under the families profile the prompt opens only while a celebration plays (from a completed
// board to the next scene load): at once with the first one, and an ask outside one waits for
// the next.
TEST_F(RatePromptStartsTest, UnderTheFamiliesProfileThePromptOpensOnlyDuringACelebration) {
    {
        // The prompt does not open in the very first run, so this one only gets that out of the
        // way.
        Start first(file_);
        first.CompleteBoard();
        first.app.RunFor(1);
    }
    Start second(file_);
    Vantorel::AdsManager* ads = Vantorel::AdsManager::Instance->Get();
    ASSERT_NE(ads, nullptr);
    // Set on the live manager before the board is completed, because the profile decides whether
    // the prompt comes at once or after 5 s.
    ads->m_familiesProfile = true;
    second.CompleteBoard();
    second.app.Step();
    EXPECT_TRUE(second.PromptShown()) << "with the celebration, not 5 s later";
    second.Press("CloseButton");
    // Loading the scene ends the celebration, so the ask on the next line falls outside one. The 8
    // s that follow exceed the ordinary 5 s delay, so a prompt that was merely late would show up
    // too.
    second.app.Scenes().LoadNow("Word_Search");
    RateController::Instance->Get()->ShowRate();
    second.app.RunFor(8);
    EXPECT_FALSE(second.PromptShown()) << "not over a board in play";
    // The ask made over the board in play is still waiting, and this celebration answers it
    // without even a step.
    second.CompleteBoard();
    EXPECT_TRUE(second.PromptShown());
}

// PP_TRIEDSHOW turns 1 with the first run's board, which lets later runs prompt. Closing the
// prompt ends it for that run only, so the third run shows it again. NeverButton stores PP_NoShow
// as 1, and the fourth run stays quiet.
TEST_F(RatePromptStartsTest, NotOnTheFirstRunThenFiveSecondsAfterTheFirstBoardOfEachLaterOneUntilRetired) {
    {
        Start first(file_);
        first.app.RunFor(8);
        EXPECT_EQ(first.app.Prefs().GetInt("PP_TRIEDSHOW"), 0) << "the controller waits for a completed board";
        first.CompleteBoard();
        first.app.RunFor(8);
        EXPECT_FALSE(first.PromptShown());
        EXPECT_EQ(first.app.Prefs().GetInt("PP_TRIEDSHOW"), 1);
    }
    {
        Start second(file_);
        second.app.RunFor(8);
        EXPECT_FALSE(second.PromptShown()) << "nothing over the splash or the intro";
        second.CompleteBoard();
        // 4.9 s and then 5.1 s after the board enclose the 5 s delay from both sides.
        second.app.RunFor(4.9);
        EXPECT_FALSE(second.PromptShown());
        second.app.RunFor(0.2);
        EXPECT_TRUE(second.PromptShown());
        second.Press("CloseButton");
        EXPECT_FALSE(second.PromptShown());
        second.CompleteBoard();
        second.app.RunFor(8);
        EXPECT_FALSE(second.PromptShown()) << "once a run";
    }
    {
        Start third(file_);
        third.CompleteBoard();
        third.app.RunFor(5.2);
        ASSERT_TRUE(third.PromptShown());
        third.Press("NeverButton");
        EXPECT_FALSE(third.PromptShown());
        EXPECT_EQ(third.app.Prefs().GetInt("PP_NoShow"), 1);
    }
    {
        Start fourth(file_);
        fourth.CompleteBoard();
        fourth.app.RunFor(8);
        EXPECT_FALSE(fourth.PromptShown());
    }
}

TEST_F(RatePromptStartsTest, RatingRetiresThePromptWhateverTheFlowDoes) {
    {
        Start first(file_);
        first.CompleteBoard();
        // One step after the board is enough for this run to count as the first; the wait of 5 s
        // is not needed.
        first.app.Step();
    }
    {
        Start second(file_);
        second.CompleteBoard();
        second.app.RunFor(5.2);
        ASSERT_TRUE(second.PromptShown());
        second.Press("RateButton");
        ASSERT_TRUE(shelltest::PassGate());
        EXPECT_FALSE(second.PromptShown());
        // Read straight after the gate, before time moves on. The prompt is thus retired by
        // passing the gate, not by how the review flow ends.
        EXPECT_EQ(second.app.Prefs().GetInt("PP_NoShow"), 1);
    }
    {
        Start third(file_);
        third.CompleteBoard();
        third.app.RunFor(8);
        EXPECT_FALSE(third.PromptShown());
    }
}

// Both passes use the same open prompt: the first closes the gate unanswered, the second gives an
// answer one too high and then closes it. Neither may hide the prompt, retire it or start the
// flow.
TEST_F(RatePromptStartsTest, AClosedOrFailedGateLeavesThePromptAsItWas) {
    {
        Start first(file_);
        first.CompleteBoard();
        first.app.Step();
    }
    Start second(file_);
    second.CompleteBoard();
    second.app.RunFor(5.2);
    ASSERT_TRUE(second.PromptShown());
    for (bool fail : {false, true}) {
        second.Press("RateButton");
        ParentalGate* gate = ParentalGate::Instance->Get();
        ASSERT_TRUE(gate && gate->IsOpen());
        if (fail) { ASSERT_TRUE(shelltest::AnswerGate(gate->ExpectedAnswer() + 1)); }
        second.Press("GateClose");
        EXPECT_TRUE(second.PromptShown());
        EXPECT_EQ(second.app.Prefs().GetInt("PP_NoShow"), 0);
        // Two seconds would be ample for a flow started by mistake, since even the silent outcome
        // opens the store page in under half a second.
        second.app.RunFor(2);
        EXPECT_TRUE(second.app.OpenedLinks().empty()) << "no review flow and no store page";
    }
}

// The review flow started from the prompt's rate button, for each outcome of the library.
class ReviewFlowTest : public shelltest::ShellTest {
protected:
    // Stores PP_TRIEDSHOW as 1 so that this run counts as a later one, then waits out the 5 s
    // delay. A failed ASSERT leaves only this helper, not the calling test, and pressedAt then
    // stays 0.
    void Rate(sdk::review::Outcome outcome) {
        app.Scenes().LoadNow("Word_Search");
        app.Step();
        sdk::review::ReviewClient::outcome = outcome;
        app.Prefs().SetInt("PP_TRIEDSHOW", 1);
        RateController::Instance->Get()->ShowRate();
        app.RunFor(5.1);
        ASSERT_TRUE(Press("RateButton"));
        ASSERT_TRUE(shelltest::PassGate());
        // Taken after the gate is passed, so the measured times leave out the prompt's delay.
        pressedAt = app.Time().now;
    }
    // Game time, from the press, at which the store page opened; -1 if it did not within `limit`.
    double StorePageAfter(double limit) {
        // Looks before each step, so a page that is already open gives 0, and otherwise the result
        // is exact to one frame. The value -1 would pass an upper bound, which is why the tests
        // check for at least 0 as well.
        while (app.Time().now < pressedAt + limit) {
            if (!app.OpenedLinks().empty()) return app.Time().now - pressedAt;
            app.Step();
        }
        return app.OpenedLinks().empty() ? -1 : app.Time().now - pressedAt;
    }
    double pressedAt = 0;
};

const char* const kStorePage = "https://store.example/apps/details?id=com.plimora.sopa";

TEST_F(ReviewFlowTest, AFailedRequestOpensTheStorePageAtOnce) {
    Rate(sdk::review::Outcome::RequestError);
    EXPECT_FALSE(Shown("RatePrompt"));
    const double after = StorePageAfter(1);
    EXPECT_GE(after, 0);
    EXPECT_LT(after, 0.1);
    EXPECT_EQ(app.OpenedLinks(), std::vector<std::string>{kStorePage});
}

// The launch comes after a successful request, so the limit here is twice that of a failed
// request.
TEST_F(ReviewFlowTest, AFailedLaunchOpensTheStorePage) {
    Rate(sdk::review::Outcome::LaunchError);
    const double after = StorePageAfter(1);
    EXPECT_GE(after, 0);
    EXPECT_LT(after, 0.2);
    EXPECT_EQ(app.OpenedLinks(), std::vector<std::string>{kStorePage});
}

TEST_F(ReviewFlowTest, AShownDialogTakesTheFocusAndNoStorePageFollows) {
    engine::LogCapture log;
    Rate(sdk::review::Outcome::Dialog);
    EXPECT_EQ(StorePageAfter(5), -1);
    EXPECT_TRUE(log.Contains("Review dialog shown"));
    EXPECT_TRUE(log.Contains("Review dialog closed"));
}

TEST_F(ReviewFlowTest, NoDialogAndNoErrorOpensTheStorePageAQuarterSecondAfterTheLaunch) {
    Rate(sdk::review::Outcome::Silent);
    const double after = StorePageAfter(2);
    // The request and the launch each complete on a later frame, then the quarter second.
    EXPECT_GE(after, 0.25);
    // Six frames at 60 a second allow 0.1 s on top of the wait, so the page must open between 0.25
    // and 0.35 s.
    EXPECT_LT(after, 0.25 + 6.0 / 60);
    EXPECT_EQ(app.OpenedLinks(), std::vector<std::string>{kStorePage});
}

// The focus is back at once, yet the page must stay closed: losing it once settles the matter for
// this flow. The step before puts the loss after the flow has begun.
TEST_F(ReviewFlowTest, LosingTheFocusAnyTimeDuringTheFlowDisarmsTheStorePage) {
    Rate(sdk::review::Outcome::Silent);
    app.Step();
    app.Focus(false);
    app.Focus(true);
    EXPECT_EQ(StorePageAfter(2), -1);
}

// Each runner has its own address, so the opened link tells which one served; the app's id is
// appended to it. Only the second component goes, while its object stays and can still be found.
TEST(RateNativoTest, ASecondReviewRunnerRemovesItselfAndTheFirstKeepsServing) {
    engine::App app(shelltest::Options(), std::make_unique<engine::HeadlessPlatform>());
    app.Scenes().Register("Two", [](engine::Scene& scene) {
        scene.CreateRoot("First")->AddComponent<RateNativo>()->androidRateUrl = "https://first/details?id=";
        scene.CreateRoot("Second")->AddComponent<RateNativo>()->androidRateUrl = "https://second/details?id=";
    });
    app.Scenes().LoadNow("Two");
    app.Step();
    app.Step();
    EXPECT_EQ(engine::Find("Second")->GetComponent<RateNativo>(), nullptr);
    RateNativo* runner = RateNativo::Instance->Get();
    ASSERT_EQ(runner, engine::Find("First")->GetComponent<RateNativo>());
    runner->Rate();
    app.RunFor(1);
    EXPECT_EQ(app.OpenedLinks(), std::vector<std::string>{"https://first/details?id=com.plimora.sopa"});
}

}  // namespace
