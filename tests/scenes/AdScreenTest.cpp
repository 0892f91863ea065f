/*
 * Drives the drawn ads in a launched game: the banner strip, the full-screen card and its
 * countdown. The tests wait for the banner, press buttons by object name, step the app and then
 * look at the objects and the log. One test checks the layout and how the card closes, the other
 * that the app asks to be woken in time for the countdown.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "tests/game/ads/GameFixture.h"

namespace {

// The ads as the desktop draws them, with the player closing full-screen ads.
class AdScreenTest : public adstest::GameTest {
protected:
    // The base fixture is set up first, then the flag is changed so that the card waits for a
    // press on AdClose.
    void SetUp() override {
        GameTest::SetUp();
        closedByPlayer = true;
    }
    engine::Object* Find(const char* name) const { return engine::Find(name); }
    // A failed assertion here leaves only this helper. The test itself goes on, with the failure
    // recorded.
    void Press(const char* name) {
        engine::Object* object = Find(name);
        ASSERT_NE(object, nullptr) << name;
        ASSERT_TRUE(object->GetComponent<engine::Button>()->Press()) << name;
    }
};

TEST_F(AdScreenTest, TheBannerStripLeavesThePuzzleClearAndTheCardClosesOnlyWhenThePlayerClosesIt) {
    Launch({"avoidNoAdsPhaseForTest=true"});
    // Ads() is tested first because there may be no manager yet in the first frames.
    RunUntil([this] { return Ads() && Ads()->IsBannerShowing(); }, 15);
    app->Step();
    engine::Object* strip = Find("AdBanner");
    ASSERT_NE(strip, nullptr);
    const float height = Ads()->GetBannerHeight();
    EXPECT_GT(height, 0.0f);
    EXPECT_FLOAT_EQ(strip->rect.anchorMax.y, height);
    auto expectClear = [&](const char* when) {
        // The strip is measured anew on each call, since its height changes with the screen
        // density. Heights grow upwards, so a row is clear when its lower edge is at or above the
        // strip's upper edge.
        const float bannerTop = strip->WorldRect().y + strip->WorldRect().height;
        for (const char* row : {"ButtonBar", "SizeBar", "WordList", "Board", "TopBar"}) {
            const engine::Rect rect = Find(row)->WorldRect();
            EXPECT_GE(rect.y, bannerTop - 0.5f) << row << " is under the banner, " << when;
            // The screen is 2400 units high, and half a unit is allowed for rounding.
            EXPECT_LE(rect.y + rect.height, 2400.5f) << row << " leaves the screen, " << when;
        }
    };
    expectClear("a phone's banner");
    app->Device().dpi = 900;  // the tallest adaptive banner: 0.15 of the screen
    app->Step();
    EXPECT_FLOAT_EQ(strip->rect.anchorMax.y, 0.15f);
    expectClear("the tallest banner");

    Press("ClueButton");
    app->Step();
    ASSERT_NE(Find("AdCard"), nullptr);
    // Pressing the card itself counts as a click on the ad and does not close it.
    Press("AdCard");
    app->Step();
    EXPECT_TRUE(Logged("[Rewarded.OnClickedEvent]"));
    // Eight seconds are enough for the reward to be earned, yet the card must still be there
    // afterwards.
    app->RunFor(8);
    EXPECT_TRUE(Logged("[Rewarded.OnUserEarnedRewardEvent]"));
    EXPECT_NE(Find("AdCard"), nullptr) << "the player closes it";
    Press("AdClose");
    app->Step();
    EXPECT_EQ(Find("AdCard"), nullptr);
}

// A resting desktop sleeps until the app has something due: the card's countdown must be.
TEST_F(AdScreenTest, TheCountdownIsDueWhenItsNumberChanges) {
    Launch({"avoidNoAdsPhaseForTest=true"});
    RunUntil([this] { return Ads() && Ads()->IsBannerShowing(); }, 15);
    Press("ClueButton");
    app->Step();
    auto* countdown = Find("AdCardCountdown")->GetComponent<engine::TextLabel>();
    const std::string first = countdown->Text();
    // rfind with position 0 can match only at the start, so this is a prefix check.
    ASSERT_EQ(first.rfind("Hint in ", 0), 0u) << first;
    // Frames only when something is due, as the sleeping loop runs them.
    const double start = app->Time().now;
    // The two-second bound ends the loop if the number never changes.
    while (countdown->Text() == first && app->Time().now - start < 2) {
        const double due = app->NextDue().seconds;
        // The number changes once a second, so a later due time would let the display fall behind;
        // 0.01 is tolerance.
        ASSERT_LE(due, 1.01);
        // The step is as long as the reported wait, just as if the loop had slept until then.
        app->Step(due, due);
    }
    EXPECT_NE(countdown->Text(), first);
    EXPECT_LE(app->Time().now - start, 1.01) << "the next number showed when it was due";
}

}  // namespace
