/*
 * Follows the AdMob banner through request, load, hide, refresh, failure and destruction. Three
 * adapter flags (running, loaded, showing) describe its state, while the simulator tells whether
 * the view is really on screen, and the two can differ for a time. A failed load may start a wait
 * after which the banner is requested again, so several tests run the clock past that wait.
 */
#include <gtest/gtest.h>

#include "game/ads/admob/AdmobAdsSystem.h"
#include "tests/game/ads/AdapterFixture.h"

namespace {

using Vantorel::AdmobAdsSystem;
using Vantorel::BannerType;

class AdmobBannerTest : public adstest::AdapterTest<AdmobAdsSystem> {
protected:
    void SetUp() override {
        AdapterTest::SetUp();
        // The other formats are switched off so that their requests do not mix with the banner's.
        manager->m_useInterstitial = manager->m_useRewarded = false;
        manager->m_useRewardedInterstitial = manager->m_useAppOpenAd = false;
    }
    void InitSdk() {
        adapter->Initialize();
        ASSERT_TRUE(Sim().AnswerInit({}));
        app.Step();
    }
    void BannerAnswer(bool ok, const std::string& error = "no fill") {
        ASSERT_TRUE(Sim().AnswerLoad("BANNER", {ok, error}));
        app.Step();
    }
    // (running, loaded, showing)
    std::string Flags() const {
        return std::string(adapter->m_isBannerSystemRunning ? "R" : "-") + (adapter->m_isBannerLoaded ? "L" : "-") +
               (adapter->m_isBannerShowing ? "S" : "-");
    }
    // Asks the simulated SDK, not the adapter, so a flag that disagrees with the real view shows
    // up. The banner can be null, as before a request.
    bool OnScreen() { return Sim().Banner() && Sim().Banner()->loaded && Sim().Banner()->visible; }
};

// The wish made too early is refused but remembered, and the completed initialization carries it
// out. Since it asked for a plain banner, the request must not carry the "collapsible" extra at
// all.
TEST_F(AdmobBannerTest, AWishBeforeInitializationIsRequestedAtCompletionWithoutTheCollapsibleExtra) {
    adapter->ShowBanner(false);
    EXPECT_TRUE(Logged("BANNER Banner ENABLED"));
    EXPECT_TRUE(Logged("BANNER SDK not initialized. Show banner cancelled"));
    InitSdk();
    EXPECT_TRUE(Logged("BANNER Requesting banner..."));
    ASSERT_NE(adapter->m_bannerAd, nullptr);
    EXPECT_EQ(adapter->m_bannerAd->LastRequest().extras.count("collapsible"), 0u);
    EXPECT_EQ(adapter->m_bannerAd->Unit(), sdk::admob::TestUnits::kBanner);
}

TEST_F(AdmobBannerTest, TheBannerMovesThroughItsFourStates) {
    InitSdk();
    EXPECT_EQ(Flags(), "---") << "stopped";
    adapter->ShowBanner(true);
    EXPECT_EQ(Flags(), "R--") << "requested";
    EXPECT_EQ(adapter->m_bannerAd->LastRequest().extras.at("collapsible"), "bottom");
    BannerAnswer(true);
    EXPECT_EQ(Flags(), "RLS") << "loaded, visible";
    EXPECT_TRUE(OnScreen());

    // A second wish while running changes nothing but the type; the view stays collapsible.
    TakeLog();
    adapter->ShowBanner(false);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{
                             "BANNER Banner ENABLED",
                             "BANNER Banner already requested (banner system running). Show banner cancelled"}));
    EXPECT_EQ(adapter->m_bannerAd->LastRequest().extras.at("collapsible"), "bottom");

    adapter->HideBanner();
    EXPECT_EQ(Flags(), "RL-") << "loaded, hidden";
    EXPECT_FALSE(OnScreen());
    BannerAnswer(true);  // an automatic refresh hides it again
    EXPECT_EQ(Flags(), "RL-");
    EXPECT_FALSE(OnScreen());

    adapter->ShowBanner(false);
    EXPECT_TRUE(OnScreen());
    EXPECT_EQ(Flags(), "RL-") << "made visible, the showing flag waits for the next load";
    // A refresh failure in between tears it down and asks again later.
    BannerAnswer(false, "refresh failed");
    EXPECT_TRUE(Logged("BANNER [Banner.OnFailedToLoadEvent]: refresh failed"));
    EXPECT_TRUE(Logged("BANNER Banner temporarily DISABLED"));
    EXPECT_EQ(Flags(), "---");
    EXPECT_FALSE(OnScreen());
    TakeLog();
    // Just over the retry wait, so exactly one new request fits in, and it is still unanswered at
    // the end ("R--").
    app.RunFor(5.1);
    EXPECT_EQ(Count("BANNER Requesting banner..."), 1);
    EXPECT_EQ(Flags(), "R--");
}

// With the showing flag set, a failed refresh leaves the loaded banner in place and starts no
// retry, in contrast to a failure while the flag is off.
TEST_F(AdmobBannerTest, ALoadFailureWhileOnScreenChangesNothing) {
    InitSdk();
    adapter->ShowBanner(false);
    BannerAnswer(true);
    BannerAnswer(false);
    EXPECT_EQ(Flags(), "RLS");
    EXPECT_FALSE(Logged("BANNER Banner temporarily DISABLED"));
}

TEST_F(AdmobBannerTest, DestroyingDuringTheRetryWaitStopsIt) {
    InitSdk();
    adapter->ShowBanner(false);
    BannerAnswer(false);
    adapter->DestroyBanner();
    EXPECT_TRUE(Logged("BANNER Banner DISABLED"));
    EXPECT_TRUE(Logged("BANNER Banner destroyed"));
    TakeLog();
    // Longer than the retry wait, so a retry that survived the destroy would show up as a request.
    app.RunFor(6);
    EXPECT_EQ(Count("BANNER Requesting banner..."), 0);
    EXPECT_EQ(adapter->m_currentBanner, BannerType::NONE);
}

TEST_F(AdmobBannerTest, AClickMarksTheReturnAsCausedByTheAppAndAPaidEventNamesTheServingAdapter) {
    InitSdk();
    adapter->ShowBanner(false);
    BannerAnswer(true);
    std::string className = "unset";
    AdmobAdsSystem::OnPaidEvent->Subscribe(this,
                                           [&](const sdk::admob::AdValue&, const std::string& n) { className = n; });
    ASSERT_TRUE(Sim().SendEvent("BANNER", "click", ""));
    ASSERT_TRUE(Sim().SendEvent("BANNER", "paid", "700 USD"));
    app.Step();
    EXPECT_TRUE(Logged("BANNER [Banner.OnClickedEvent]"));
    EXPECT_TRUE(adapter->m_appPausedInternally);
    EXPECT_EQ(className, "SimulatedAdmobAdapter");
}

// One screen and banner size with the height expected as a fraction of the screen's height, not in
// pixels.
struct HeightCase {
    AdmobAdsSystem::BannerSize size;
    int screenHeight;
    float dpi;
    float expected;
};

// The share is dp * (dpi / 160) / screen height. At 2400 px and 420 dpi the scale is 2.625: an
// adaptive banner of 90 dp is 236.25 px, or 0.0984375, and a standard one of 50 dp is 131.25 px,
// or 0.0546875. On the 480 px screen 90 / 480 gives 0.1875, which is cut to 0.15. A dpi of 0 gives
// 0, as does a banner that is switched off.
TEST_F(AdmobBannerTest, TheHeightIsAShareOfTheScreen) {
    const HeightCase cases[] = {
        {AdmobAdsSystem::BannerSize::ADAPTIVE, 2400, 420, 0.0984375f},
        {AdmobAdsSystem::BannerSize::ADAPTIVE, 480, 160, 0.15f},  // 0.1875, capped
        {AdmobAdsSystem::BannerSize::STANDARD, 2400, 420, 0.0546875f},
        {AdmobAdsSystem::BannerSize::ADAPTIVE, 2400, 0, 0.0f},
    };
    for (const HeightCase& c : cases) {
        manager->m_admobBannerSize = c.size;
        app.Device().screenWidth = 1080;
        app.Device().screenHeight = c.screenHeight;
        app.Device().dpi = c.dpi;
        EXPECT_FLOAT_EQ(adapter->GetBannerHeight(), c.expected) << c.screenHeight << " px at " << c.dpi;
    }
    manager->m_useBanner = false;
    EXPECT_EQ(adapter->GetBannerHeight(), 0.0f);
}

}  // namespace
