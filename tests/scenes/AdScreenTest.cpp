#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/gate/ParentalGate.h"
#include "game/puzzle/SoupGenerator.h"
#include "tests/game/ads/GameFixture.h"
#include "tests/game/shell/ShellFixture.h"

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

TEST_F(AdScreenTest, TheBannerStripLeavesThePuzzleClearAndATallerBannerWaitsForTheNextBoard) {
    Launch({"avoidNoAdsPhaseForTest=true"});
    RunUntil([this] { return Ads() && Ads()->IsBannerShowing(); }, 15);
    app->Step();
    engine::Object* strip = Find("AdBanner");
    ASSERT_NE(strip, nullptr);
    const float height = Ads()->GetBannerHeight();
    EXPECT_GT(height, 0.0f);
    EXPECT_FLOAT_EQ(strip->rect.anchorMax.y, height);
    auto expectClear = [&](const char* when) {
        const float bannerTop = strip->WorldRect().y + strip->WorldRect().height;
        for (const char* row : {"ButtonBar", "SizeBar", "WordList", "Board", "TopBar"}) {
            const engine::Rect rect = Find(row)->WorldRect();
            EXPECT_GE(rect.y, bannerTop - 0.5f) << row << " is under the banner, " << when;
            EXPECT_LE(rect.y + rect.height, 2400.5f) << row << " leaves the screen, " << when;
        }
    };
    expectClear("a phone's banner");
    app->Device().dpi = 900;  // the tallest adaptive banner: 0.15 of the screen
    app->Step();
    EXPECT_EQ(Find("AdBanner"), nullptr) << "the board in play has no room for it: it waits";
    Press("ResetButton");
    app->RunFor(1);
    strip = Find("AdBanner");
    ASSERT_NE(strip, nullptr);
    EXPECT_FLOAT_EQ(strip->rect.anchorMax.y, 0.15f);
    expectClear("the tallest banner, on the next board");
}

// Neither body is a click-through: only the small link is, a second after the ad came up and
// once a grown-up has passed the gate.
TEST_F(AdScreenTest, OnlyTheLinkBehindTheGateVisitsTheAdvertiser) {
    Launch({"avoidNoAdsPhaseForTest=true"});
    RunUntil([this] { return Ads() && Ads()->IsBannerShowing(); }, 15);
    app->Step();
    for (const char* body : {"AdBanner", "AdBannerText"})
        EXPECT_EQ(Find(body)->GetComponent<engine::Button>(), nullptr) << body;
    Press("ClueButton");
    app->Step();
    ASSERT_NE(Find("AdCard"), nullptr);
    EXPECT_EQ(Find("AdCard")->GetComponent<engine::Button>(), nullptr);
    // A finger on the card's body, and on the link within its first second: nothing.
    const engine::Vec2 body = app->CanvasToScreen({540, 1900});
    app->Input().PointerDown(body);
    app->Input().PointerUp(body);
    const engine::Vec2 link = app->CanvasToScreen(Find("AdVisit")->WorldRect().Center());
    app->RunFor(0.5);
    app->Input().PointerDown(link);
    app->RunFor(0.6);
    app->Input().PointerUp(link);
    app->Step();
    ParentalGate* gate = ParentalGate::Instance->Get();
    ASSERT_NE(gate, nullptr);
    EXPECT_FALSE(gate->IsOpen()) << "a touch that began in the first second";
    // A touch begun later asks the gate; only passing it clicks.
    app->Input().PointerDown(link);
    app->Input().PointerUp(link);
    app->Step();
    ASSERT_TRUE(gate->IsOpen());
    EXPECT_FALSE(Logged("[Rewarded.OnClickedEvent]"));
    ASSERT_TRUE(shelltest::PassGate());
    app->Step();
    EXPECT_TRUE(Logged("[Rewarded.OnClickedEvent]"));
    app->RunFor(8);
    EXPECT_TRUE(Logged("[Rewarded.OnUserEarnedRewardEvent]"));
    EXPECT_NE(Find("AdCard"), nullptr) << "the player closes it";
    Press("AdClose");
    app->Step();
    EXPECT_EQ(Find("AdCard"), nullptr);
}

// No cell moves while a board is in play: not when the banner loads, nor when the settings
// window destroys it and brings it back.
TEST_F(AdScreenTest, TheBoardHoldsStillAsTheBannerComesAndGoes) {
    Launch({"avoidNoAdsPhaseForTest=true"});
    SoupGenerator::displaySplash = false;  // the board is built at once, the banner 5 s later
    app->Device().dpi = 600;               // a banner taller than the margin below the rows
    RunUntil([this] { return engine::Find("0-0") != nullptr; }, 20);
    app->RunFor(2);
    auto cells = [] {
        std::vector<engine::Rect> rects;
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 9; ++y) {
                const engine::Object* cell = engine::Find(std::to_string(x) + "-" + std::to_string(y));
                rects.push_back(cell ? cell->WorldRect() : engine::Rect{});
            }
        return rects;
    };
    const std::vector<engine::Rect> before = cells();
    EXPECT_FALSE(Ads() && Ads()->IsBannerShowing()) << "the banner comes after the board";
    RunUntil([this] { return Ads() && Ads()->IsBannerShowing(); }, 15);
    app->Step();
    ASSERT_NE(Find("AdBanner"), nullptr);
    EXPECT_EQ(cells(), before) << "the banner loaded";
    Press("SettingsButton");
    app->Step();
    EXPECT_FALSE(Ads()->IsBannerShowing());
    EXPECT_EQ(cells(), before) << "the banner was destroyed";
    Press("CloseSettings");
    RunUntil([this] { return Ads()->IsBannerShowing(); }, 5);
    app->Step();
    EXPECT_EQ(cells(), before) << "the banner came back";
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
