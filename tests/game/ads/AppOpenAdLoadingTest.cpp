/*
 * Checks the app-open ad over the splash by launching the game repeatedly on one preference file.
 * A stored launch count decides whether an ad is due. If it is, the loading screen stays until the
 * ad is closed, fails or is refused, and only then may the splash move on. The tests with manual
 * answers follow the order in which requests appear: initialisation, the interstitial load, then
 * the app-open load.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Object.h"
#include "game/ads/AppOpenAdLoading.h"
#include "game/splash/Splash_Plimora.h"
#include "tests/game/ads/GameFixture.h"

namespace {

using Vantorel::AppOpenAdLoading;

class AppOpenAdLoadingTest : public adstest::GameTest {
protected:
    // The -1 tells a count that was never stored from a stored 0.
    int StoredCount() const { return app->Prefs().GetInt(AppOpenAdLoading::PP_TIMES_OPENED, -1); }
    // The screen counts as shown for as long as its object can be found by name.
    bool ScreenShown() const {
        const engine::Object* screen = engine::Find("AppOpenLoadingScreen");
        return screen != nullptr;
    }
    // Launches with the ads past their no-ads phase and runs the splash's first frame.
    void LaunchOnce(int frequency, bool manual = false) {
        Launch({"avoidNoAdsPhaseForTest=true", "appOpenAdFrequency=" + std::to_string(frequency)}, manual);
        app->Step();
    }
};

TEST_F(AppOpenAdLoadingTest, TheLaunchCountDecidesWhichLaunchesAreDue) {
    struct Case {
        int frequency;
        std::vector<int> stored;  // after launches 1, 2, 3, 4
    };
    // With frequency 2 the first launch stores 1; the second reaches 2, is due and sets the count
    // back to 0. Frequency 1 is due each time, 0 is never due and keeps counting, and -2 acts like
    // 2.
    const Case cases[] = {{2, {1, 0, 1, 0}}, {1, {0, 0, 0, 0}}, {0, {1, 2, 3, 4}}, {-2, {1, 0, 1, 0}}};
    for (const Case& c : cases) {
        std::filesystem::remove(prefs);
        std::vector<int> stored;
        for (int launch = 0; launch < 4; ++launch) {
            LaunchOnce(c.frequency);
            stored.push_back(StoredCount());
        }
        EXPECT_EQ(stored, c.stored) << "frequency " << c.frequency;
    }
    EXPECT_TRUE(AppOpenAdLoading::IsDue(4, 2));
    // A frequency of 0 has to be ruled out before any remainder is taken, since dividing by zero
    // is undefined.
    EXPECT_FALSE(AppOpenAdLoading::IsDue(3, 0));
    // The most negative frequency has no int absolute value: no launch count is its multiple.
    EXPECT_TRUE(AppOpenAdLoading::IsDue(4, -2));
    EXPECT_FALSE(AppOpenAdLoading::IsDue(1, INT_MIN));
    EXPECT_FALSE(AppOpenAdLoading::IsDue(INT_MAX, INT_MIN));
}

TEST_F(AppOpenAdLoadingTest, AFirstLaunchShowsTheScreenForTwoSecondsThenLetsTheSplashGo) {
    LaunchOnce(2);
    EXPECT_EQ(StoredCount(), 1);
    EXPECT_TRUE(ScreenShown());
    // This run and the next one bracket the two seconds: still there at about 1.9, gone by about
    // 2.1.
    app->RunFor(1.9);
    EXPECT_TRUE(ScreenShown());
    app->RunFor(0.2);
    EXPECT_FALSE(ScreenShown());
    RunUntil([this] { return app->Scenes().ActiveName() == "Word_Search"; }, 3);
    EXPECT_EQ(app->Scenes().ActiveName(), "Word_Search");
}

TEST_F(AppOpenAdLoadingTest, AnAdThatLoadsAt1point2SecondsIsShownAtOnceAndTheSplashWaitsForItsClose) {
    LaunchOnce(2);
    // Outlasts the first launch's screen; its stored count of 1 makes the next launch due.
    app->RunFor(3);
    LaunchOnce(2, true);  // the second launch is due; the networks answer by hand
    RunUntil([this] { return HasPending(""); }, 2);
    ASSERT_TRUE(Sim().AnswerInit({}));
    RunUntil([this] { return HasPending("INTERSTITIAL"); }, 1);
    ASSERT_TRUE(Sim().AnswerLoad("INTERSTITIAL", {}));
    RunUntil([this] { return HasPending("APP_OPEN_AD"); }, 1);
    // The condition never holds, so this runs the clock to 1.2 s after launch, whatever the waits
    // above have used.
    RunUntil([] { return false; }, 1.2 - app->Time().now);
    ASSERT_TRUE(Sim().AnswerLoad("APP_OPEN_AD", {}));
    app->Step();
    EXPECT_TRUE(Logged("AppOpenAd is loaded -> Showing AppOpenAd..."));
    EXPECT_NEAR(app->Time().now, 1.2, 0.05);
    ASSERT_NE(Sim().FullScreen(), nullptr);
    EXPECT_EQ(Sim().FullScreen()->format, "APP_OPEN_AD");
    // Well beyond the two seconds, to show that an open ad overrides the screen's time limit.
    app->RunFor(4);
    EXPECT_TRUE(ScreenShown()) << "the screen waits for the close, past its 2 s";
    EXPECT_EQ(app->Scenes().ActiveName(), "Splash");
    ASSERT_TRUE(Sim().SendEvent("APP_OPEN_AD", "close", ""));
    app->Step();
    EXPECT_FALSE(ScreenShown());
    RunUntil([this] { return app->Scenes().ActiveName() == "Word_Search"; }, 2);
    EXPECT_EQ(app->Scenes().ActiveName(), "Word_Search");
}

TEST_F(AppOpenAdLoadingTest, AFailedShowEndsTheScreenAsACloseWould) {
    // Frequency 1 makes the very first launch due, so no earlier launch is needed.
    LaunchOnce(1, true);
    RunUntil([this] { return HasPending(""); }, 2);
    ASSERT_TRUE(Sim().AnswerInit({}));
    RunUntil([this] { return HasPending("INTERSTITIAL"); }, 1);
    ASSERT_TRUE(Sim().AnswerLoad("INTERSTITIAL", {}));
    RunUntil([this] { return HasPending("APP_OPEN_AD"); }, 1);
    ASSERT_TRUE(Sim().AnswerLoad("APP_OPEN_AD", {}));
    app->Step();
    ASSERT_NE(Sim().FullScreen(), nullptr);
    ASSERT_TRUE(Sim().SendEvent("APP_OPEN_AD", "showfail", "cannot present"));
    app->Step();  // the failure's job clears the showing flag
    app->Step();  // the screen sees no ad on its way
    EXPECT_FALSE(ScreenShown());
}

TEST_F(AppOpenAdLoadingTest, ARefusedShowEndsTheScreenAtTheNextFrame) {
    LaunchOnce(1, true);
    RunUntil([this] { return HasPending(""); }, 2);
    ASSERT_TRUE(Sim().AnswerInit({}));
    RunUntil([this] { return HasPending("INTERSTITIAL"); }, 1);
    ASSERT_TRUE(Sim().AnswerLoad("INTERSTITIAL", {}));
    RunUntil([this] { return HasPending("APP_OPEN_AD"); }, 1);
    // Has to come before the load is answered, because a loaded ad is shown at once.
    Ads()->SetAppPausedInternally();  // the adapter refuses the next app-open show
    ASSERT_TRUE(Sim().AnswerLoad("APP_OPEN_AD", {}));
    app->Step();
    EXPECT_TRUE(Logged("App paused internally/intentionally. Show AppOpenAd cancelled"));
    // The refusal happens in the frame before; the screen notices it in this one.
    app->Step();
    EXPECT_FALSE(ScreenShown());
}

}  // namespace
