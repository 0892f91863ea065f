// Pacing phases by accumulated play time, the banner replays at phase changes and the
// fullscreen interval.
#include <gtest/gtest.h>

#include "tests/game/ads/AdsFixture.h"

namespace {

using adstest::AdsTest;
using Vantorel::AdPhase;
using Vantorel::AdsManager;
using Phases = std::vector<std::optional<AdPhase>>;
using Strings = std::vector<std::string>;

// Lets simulated game time run and watches the manager add up play time, store it under this key
// and step through the ad phases. Stored time and ad settings are written before the start,
// because the first phase is worked out from them. Phase changes then drive the banner: a wanted
// one is replayed when ads begin and, in the medium phase, reset if it is not showing. Play time
// grows in ticks of 10 seconds, so a change can come later than the exact end of a phase.
constexpr const char* kPlayed = AdsManager::PLAYED_TIME_PPKEY;

class AdsPhasesTest : public AdsTest {
protected:
    void SetUp() override {
        // The handler stays registered across the start, so a change announced during start-up
        // would be recorded too; some tests rely on there being none.
        AdsManager::OnAdPhaseChanged->Subscribe(this, [this](std::optional<AdPhase> phase) {
            changes.push_back(phase);
            changeTimes.push_back(app.Time().now);
        });
    }
    void TearDown() override { AdsManager::OnAdPhaseChanged->Unsubscribe(this); }

    // Runs until the next phase change; returns the play time stored then.
    int RunToNextChange(double limit = 400) {
        // Counts the changes seen so far, so the run stops at a new one and not at one recorded
        // earlier.
        const std::size_t seen = changes.size();
        RunUntil([&] { return changes.size() > seen; }, limit);
        return app.Prefs().GetInt(kPlayed);
    }

    Phases changes;
    // Game time of each change, at the same index as in the list of changes.
    std::vector<double> changeTimes;
};

// The phase in force at the start is not announced; only the three moves are. Reaching the last
// phase stops the counting, so 60 more seconds leave 300 stored.
TEST_F(AdsPhasesTest, FirstRunWalksThroughThePhasesEveryHundredSeconds) {
    StartServing();
    ASSERT_EQ(ads->CurrentAdPhase(), AdPhase::NO_ADS);
    EXPECT_EQ(RunToNextChange(), 100);
    EXPECT_TRUE(Logged("HighCPM phase started"));
    EXPECT_EQ(RunToNextChange(), 200);
    EXPECT_TRUE(Logged("MediumCPM phase started"));
    EXPECT_EQ(RunToNextChange(), 300);
    EXPECT_TRUE(Logged("NormalCPM phase started"));
    EXPECT_EQ(changes, (Phases{AdPhase::HIGH_CPM, AdPhase::MEDIUM_CPM, AdPhase::NORMAL_CPM}));
    // The play time is frozen once the last phase is reached.
    app.RunFor(60);
    EXPECT_EQ(app.Prefs().GetInt(kPlayed), 300);
    EXPECT_EQ(ads->LastStoredTime(), 300);
}

TEST_F(AdsPhasesTest, UnequalPhaseLengthsEachEndAtTheirOwnSum) {
    // The ends are 10, 10 + 20 = 30 and 30 + 40 = 70. The low-end lengths differ, with ends at 1,
    // 3 and 7, so a mix-up of the two sets would show.
    SetAdSettings(R"({"TimeNoAds": 10, "TimeHighCPM": 20, "TimeMediumCPM": 40,
                      "LowEndTimeNoAds": 1, "LowEndTimeHighCPM": 2, "LowEndTimeMediumCPM": 4})");
    StartServing();
    EXPECT_EQ(RunToNextChange(), 10);
    EXPECT_EQ(RunToNextChange(), 30);
    EXPECT_EQ(RunToNextChange(), 70);
    EXPECT_EQ(changes, (Phases{AdPhase::HIGH_CPM, AdPhase::MEDIUM_CPM, AdPhase::NORMAL_CPM}));
}

TEST_F(AdsPhasesTest, StoredTimeBetweenUnequalEndsSetsTheMiddlePhase) {
    SetAdSettings(R"({"TimeNoAds": 10, "TimeHighCPM": 20, "TimeMediumCPM": 40})");
    app.Prefs().SetInt(kPlayed, 29);
    StartServing();
    EXPECT_EQ(ads->CurrentAdPhase(), AdPhase::HIGH_CPM);
    EXPECT_EQ(RunToNextChange(), 39);  // the first tick past 30
    // Ticks go on from 39 to 49, 59 and 69, still below 70, so the phase ends at 79.
    EXPECT_EQ(RunToNextChange(), 79);
}

// A stored 250 lies between 200 and 300 and gives the medium phase with no event. Five ticks later
// 300 is reached and the first change is announced.
TEST_F(AdsPhasesTest, StoredTimeSetsThePhaseSilently) {
    app.Prefs().SetInt(kPlayed, 250);
    StartServing();
    EXPECT_EQ(ads->CurrentAdPhase(), AdPhase::MEDIUM_CPM);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(RunToNextChange(), 300);
    EXPECT_EQ(changes, Phases{AdPhase::NORMAL_CPM});
}

// Starting in the last phase means that play time is not counted at all, so the key is never
// written.
TEST_F(AdsPhasesTest, AllThresholdsZeroStartInNormalWithoutPlayTime) {
    SetAdSettings(R"({"TimeNoAds": 0, "TimeHighCPM": 0, "TimeMediumCPM": 0})");
    StartServing();
    EXPECT_EQ(ads->CurrentAdPhase(), AdPhase::NORMAL_CPM);
    app.RunFor(30);
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(app.Prefs().HasKey(kPlayed));
}

// All three ends are 20, but a tick moves on by one phase at most: high at 20, medium at 30,
// normal at 40. Listeners therefore hear each phase, even one of zero length.
TEST_F(AdsPhasesTest, ZeroHighAndMediumTimesPassOnSuccessiveTicks) {
    SetAdSettings(R"({"TimeNoAds": 20, "TimeHighCPM": 0, "TimeMediumCPM": 0})");
    StartServing();
    RunToNextChange();
    RunToNextChange();
    RunToNextChange();
    EXPECT_EQ(changes, (Phases{AdPhase::HIGH_CPM, AdPhase::MEDIUM_CPM, AdPhase::NORMAL_CPM}));
    ASSERT_EQ(changeTimes.size(), 3u);
    EXPECT_NEAR(changeTimes[1] - changeTimes[0], 10, 0.05);
    EXPECT_NEAR(changeTimes[2] - changeTimes[1], 10, 0.05);
    EXPECT_EQ(app.Prefs().GetInt(kPlayed), 40);
}

// Served thresholds are clamped to 30 days of play each, so their sum stays far from the
// integer limit; a stored play time near that limit is past them all and does not wrap.
TEST_F(AdsPhasesTest, ThresholdsNearTheIntegerLimitAreClampedAndAStoredTimeThereDoesNotWrap) {
    SetAdSettings(R"({"TimeNoAds": 2147483647, "TimeHighCPM": 2147483647, "TimeMediumCPM": 2147483647})");
    app.Prefs().SetInt(kPlayed, 2147483000);
    StartServing();
    EXPECT_TRUE(Logged("AdsManager: TimeNoAds 2147483647 is out of range (0 to 2592000), 2592000 is used"));
    EXPECT_EQ(ads->AdsInfo().TimeMediumCPM, 2592000);
    EXPECT_EQ(ads->CurrentAdPhase(), AdPhase::NORMAL_CPM);
    // Three ticks would have added 30; the stored value is unchanged because the last phase no
    // longer counts.
    app.RunFor(30);
    EXPECT_EQ(app.Prefs().GetInt(kPlayed), 2147483000);
}

TEST_F(AdsPhasesTest, LowEndDeviceUsesTheLowEndTimes) {
    // This little memory makes the device low-end, whose ad-free phase lasts 200 s, not 100.
    app.Device().memoryMb = 1024;
    StartServing();
    EXPECT_EQ(RunToNextChange(), 200);
}

// The call in the ad-free phase does not reach the adapter but is remembered with its collapsible
// flag, and is replayed when the phase ends.
TEST_F(AdsPhasesTest, BannerAskedForInNoAdsIsShownWhenHighBegins) {
    StartServing();
    ads->ShowBanner(true);
    EXPECT_EQ(Adapter()->calls, Strings{"Initialize"});
    RunToNextChange();
    EXPECT_EQ(Adapter()->calls, (Strings{"Initialize", "ShowBanner(true)"}));
}

// Hiding clears the wanted banner, so there is nothing to replay when ads begin.
TEST_F(AdsPhasesTest, BannerHiddenInNoAdsIsNotShownLater) {
    StartServing();
    ads->ShowBanner(false);
    ads->HideBanner();
    RunToNextChange();
    EXPECT_EQ(Adapter()->calls, Strings{"Initialize"});
}

// Starting at 190 leaves one tick to the medium phase at 200. A banner that should show but does
// not is destroyed there and asked for again after 5 s. The replay uses the latest wish: the
// collapsible banner requested during the wait, not the normal one from before.
TEST_F(AdsPhasesTest, MediumPhaseResetsAWantedBannerThatIsNotShowing) {
    app.Prefs().SetInt(kPlayed, 190);
    StartServing();
    ads->ShowBanner(false);
    Adapter()->calls.clear();
    Adapter()->shouldShowBanner = true;
    Adapter()->bannerShowing = false;
    RunToNextChange();
    const double changedAt = app.Time().now;
    EXPECT_EQ(Adapter()->calls, Strings{"DestroyBanner"});
    // During the reset a show call only records the wanted banner.
    ads->ShowBanner(true);
    EXPECT_EQ(Adapter()->calls, Strings{"DestroyBanner"});
    RunUntil([&] { return Adapter()->calls.size() > 1; }, 10);
    EXPECT_NEAR(app.Time().now - changedAt, 5, 0.05);
    EXPECT_EQ(Adapter()->calls, (Strings{"DestroyBanner", "ShowBanner(true)"}));
    EXPECT_EQ(ads->CurrentBanner(), Vantorel::BannerType::COLLAPSIBLE);
}

TEST_F(AdsPhasesTest, MediumPhaseLeavesAShowingBannerAlone) {
    app.Prefs().SetInt(kPlayed, 190);
    StartServing();
    ads->ShowBanner(false);
    Adapter()->calls.clear();
    Adapter()->shouldShowBanner = true;
    Adapter()->bannerShowing = true;
    RunToNextChange();
    // Longer than the 5 s of a reset, so a delayed replay would show up as well.
    app.RunFor(6);
    EXPECT_EQ(Adapter()->calls, Strings{});
}

// With this network the phase is empty, no change is announced and play time is never stored, even
// after 120 s.
TEST_F(AdsPhasesTest, LevelPlayHasNoPhaseAndNoPlayTime) {
    app.Device().country = "RU";
    StartServing();
    app.RunFor(120);
    EXPECT_FALSE(ads->CurrentAdPhase());
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(app.Prefs().HasKey(kPlayed));
}

// With an interval of 30 s and the last ad at 100, time 130 is still refused and 130.01 passes.
// The start-up value lies far enough back that the first ad does not have to wait.
TEST_F(AdsPhasesTest, FullscreenIntervalIsRefusedAtExactlyItsLength) {
    StartServing();
    EXPECT_TRUE(ads->HasFullScreenIntervalPassed(app.Time().now));  // the first interstitial may show at once
    ads->m_lastTimeFullScreenAdShown = 100;
    EXPECT_FALSE(ads->HasFullScreenIntervalPassed(129.5));
    EXPECT_FALSE(ads->HasFullScreenIntervalPassed(130));
    EXPECT_TRUE(ads->HasFullScreenIntervalPassed(130.01));
}

}  // namespace
