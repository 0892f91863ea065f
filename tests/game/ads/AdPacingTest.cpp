// The pacing rules as plain functions, each with its worked examples at the boundaries.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "game/ads/AdPacing.h"

namespace {

using namespace Vantorel::AdPacing;
using Vantorel::AdPhase;
using namespace std::chrono_literals;

// Checks the pacing arithmetic at the values where an answer flips, with plain arguments and
// neither an app nor a manager. Phase lengths add up to end points, and each end belongs to the
// phase that follows it. The full-screen interval and the reload wait must be exceeded, not merely
// reached, while an app-open ad counts as stale at exactly its limit. Tablet detection and banner
// heights turn pixels and density into inches or dp before they decide.
TEST(AdPacingTest, PhaseForPlayedTimeAtEachBoundary) {
    // Unequal lengths, so that a phase measured with another phase's length shows.
    const PhaseLengths unequal{10, 20, 40};  // ends at 10, 30 and 70
    const PhaseLengths normal{100, 100, 100};
    const PhaseLengths lowEnd{200, 200, 200};
    // With every length zero all three ends are 0, so a play time of 0 is already past them and
    // the answer is the last phase.
    const PhaseLengths none{0, 0, 0};
    // Three of these add up to 6442450941, which does not fit 32 bits. The cases one second before
    // and exactly at that sum hold only if the ends are added in 64 bits.
    const std::int32_t big = std::numeric_limits<std::int32_t>::max();
    const PhaseLengths huge{big, big, big};
    struct Case {
        PhaseLengths lengths;
        std::int64_t played;
        AdPhase phase;
    };
    const Case cases[] = {
        {unequal, 0, AdPhase::NO_ADS},          {unequal, 9, AdPhase::NO_ADS},
        {unequal, 10, AdPhase::HIGH_CPM},       {unequal, 29, AdPhase::HIGH_CPM},
        {unequal, 30, AdPhase::MEDIUM_CPM},     {unequal, 69, AdPhase::MEDIUM_CPM},
        {unequal, 70, AdPhase::NORMAL_CPM},     {normal, 99, AdPhase::NO_ADS},
        {normal, 100, AdPhase::HIGH_CPM},       {normal, 200, AdPhase::MEDIUM_CPM},
        {normal, 299, AdPhase::MEDIUM_CPM},     {normal, 300, AdPhase::NORMAL_CPM},
        {lowEnd, 199, AdPhase::NO_ADS},         {lowEnd, 200, AdPhase::HIGH_CPM},
        {lowEnd, 400, AdPhase::MEDIUM_CPM},     {lowEnd, 600, AdPhase::NORMAL_CPM},
        {none, 0, AdPhase::NORMAL_CPM},         {huge, 3LL * big - 1, AdPhase::MEDIUM_CPM},
        {huge, 3LL * big, AdPhase::NORMAL_CPM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lengths.noAds << '/' << c.lengths.highCPM << '/' << c.lengths.mediumCPM
                                        << " at " << c.played);
        EXPECT_EQ(PhaseFor(c.played, c.lengths), c.phase);
    }
    EXPECT_EQ(PhaseEnd(AdPhase::NO_ADS, unequal), 10);
    EXPECT_EQ(PhaseEnd(AdPhase::HIGH_CPM, unequal), 30);
    EXPECT_EQ(PhaseEnd(AdPhase::MEDIUM_CPM, unequal), 70);
    // The last phase has no end; the largest 64-bit value stands for that, so no play time lies
    // beyond it.
    EXPECT_EQ(PhaseEnd(AdPhase::NORMAL_CPM, unequal), std::numeric_limits<std::int64_t>::max());
}

// The comparison is a strict "greater than": 130 - 100 = 30 is refused for an interval of 30, and
// 130.01 passes.
TEST(AdPacingTest, FullScreenIntervalAndReloadAreStrictlyAfterTheirTime) {
    struct Case {
        float now, last, interval;
        bool passed;
    };
    const Case cases[] = {
        {0, -30, 30, false},  // the start-up value with now 0: exactly T, still refused
        {0.01f, -30, 30, true},   {129.5f, 100, 30, false}, {130, 100, 30, false},
        {130.01f, 100, 30, true}, {5, 0, 5, false},         {5.5f, 0, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.now << " after " << c.last << " with " << c.interval);
        EXPECT_EQ(FullScreenIntervalPassed(c.now, c.last, c.interval), c.passed);
        // Both rules share one table because they must agree on each row, the exact-interval rows
        // included.
        EXPECT_EQ(ReloadDue(c.now, c.last, c.interval), c.passed);
    }
}

// The age must be below four hours: one second less is fresh, exactly four hours is not. An age of
// zero is fresh.
TEST(AdPacingTest, AppOpenAdIsFreshForLessThanFourHours) {
    const std::chrono::system_clock::time_point loaded{};
    EXPECT_TRUE(IsAppOpenAdFresh(loaded, loaded));
    EXPECT_TRUE(IsAppOpenAdFresh(loaded, loaded + 4h - 1s));
    EXPECT_FALSE(IsAppOpenAdFresh(loaded, loaded + 4h));
    EXPECT_FALSE(IsAppOpenAdFresh(loaded, loaded + 5h));
}

// Both conditions must hold. 1000 x 2000 at 100 dpi is over 22 inches across and fails on its
// ratio alone; 1200 x 1200 at 300 dpi is 4 x 4 inches and fails on its size alone. A density of 0
// gives no size in inches and answers false.
TEST(AdPacingTest, TabletIsWiderThanTwoToOneAndAboveSixAndAHalfInches) {
    EXPECT_FALSE(IsTablet(1080, 2400, 420));  // ratio 2.22
    EXPECT_TRUE(IsTablet(1600, 2560, 320));   // ratio 1.6, about 9.4 in
    EXPECT_FALSE(IsTablet(1000, 2000, 100));  // ratio exactly 2
    EXPECT_FALSE(IsTablet(1600, 2560, 0));
    EXPECT_FALSE(IsTablet(1200, 1200, 300));  // square, but 5.7 in
}

// Heights are fractions of the screen height: 90 dp at 420 dpi is 90 * 2.625 = 236.25 px, and
// 236.25 / 2400 = 0.0984375. The smart banner gives the same fraction, so only its 720 dp test
// rounds the density, not the height.
TEST(AdPacingTest, BannerHeightsOfBothNetworks) {
    // AdMob: adaptive 90 dp capped at 0.15; standard 50 dp on a phone, 90 on a tablet.
    EXPECT_FLOAT_EQ(AdmobBannerHeight(true, false, 2400, 420), 0.0984375f);
    // Uncapped this would be 90 / 480 = 0.1875, so the limit of 0.15 applies.
    EXPECT_FLOAT_EQ(AdmobBannerHeight(true, false, 480, 160), 0.15f);
    EXPECT_FLOAT_EQ(AdmobBannerHeight(false, false, 2400, 420), 0.0546875f);
    EXPECT_FLOAT_EQ(AdmobBannerHeight(false, true, 2560, 320), 90 * 2.0f / 2560);
    EXPECT_FLOAT_EQ(AdmobBannerHeight(false, false, 480, 160), 50.0f / 480);  // no cap when standard
    EXPECT_EQ(AdmobBannerHeight(true, false, 0, 420), 0.0f);
    // LevelPlay: smart 90 dp above 720 dp at the rounded density (halves to even), else 50.
    EXPECT_FLOAT_EQ(LevelPlayBannerHeight("SMART", 2400, 420), 0.0984375f);
    // Rounded to 2 the limit is 720 * 2 = 1440 px, which 2000 exceeds. Rounding 2.5 up to 3 would
    // move it to 2160 and give 50 dp.
    EXPECT_EQ(LevelPlaySmartBannerDP(2000, 400), 90.0f);  // 2.5 rounds to 2
    EXPECT_EQ(LevelPlaySmartBannerDP(1920, 480), 50.0f);  // 1920 is not above 2160
    EXPECT_EQ(LevelPlaySmartBannerDP(2881, 560), 90.0f);  // 3.5 rounds to 4: above 2880
    EXPECT_EQ(LevelPlaySmartBannerDP(2880, 560), 50.0f);
    EXPECT_EQ(LevelPlayBannerDP("BANNER", 2400, 420), 50.0f);
    EXPECT_EQ(LevelPlayBannerDP("LARGE", 2400, 420), 90.0f);
    EXPECT_EQ(LevelPlayBannerDP("RECTANGLE", 2400, 420), 250.0f);
    EXPECT_EQ(LevelPlayBannerHeight("BANNER", 0, 420), 0.0f);
}

}  // namespace
