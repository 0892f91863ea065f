/*
 * Checks the ad objects against the simulated ad service: what a full-screen ad and a banner still
 * do once destroyed, and how a fill rate splits automatic loads. The service's state is shared
 * through AdSim, so the fixture configures it before each test. The first two tests drive it by
 * hand; the third switches to automatic answers and supplies its own timeline.
 */
#include <gtest/gtest.h>

#include "sdk/admob/BannerView.h"
#include "sdk/admob/FullScreenAd.h"
#include "sdk/adsim/AdSim.h"
#include "sdk/sim/Timeline.h"
#include "tests/engine/TestApp.h"

namespace {

class AdObjectTest : public enginetest::EngineTest {
protected:
    void SetUp() override { sdk::adsim::AdSim::Configure(sdk::adsim::Mode::Manual, 1.0, false); }
};

// A destroyed ad object stays behind its handle as an inert object.
TEST_F(AdObjectTest, ADestroyedFullScreenAdCannotBeShownHasNoResponseAndRaisesNothing) {
    sdk::admob::RewardedAd ad("unit");
    int events = 0;
    ad.Events().OnAdClicked = [&] { ++events; };
    EXPECT_TRUE(ad.CanShowAd());
    ASSERT_TRUE(ad.GetResponseInfo());
    // The reward callback and the click handler share one counter, so a total that stays at 1
    // after Destroy shows that neither was called.
    ad.Show([&](const sdk::admob::Reward&) { ++events; });
    EXPECT_FALSE(ad.CanShowAd()) << "a shown ad is used up";
    ASSERT_TRUE(sdk::adsim::AdSim::Get().SendEvent("REWARDED", "click", ""));
    EXPECT_EQ(events, 1);
    ad.Destroy();
    // Destroying twice must do no harm.
    ad.Destroy();
    EXPECT_TRUE(ad.IsDestroyed());
    EXPECT_FALSE(ad.GetResponseInfo());
    // The service still accepts events for the ad on its screen; it is the destroyed object that
    // no longer passes them on.
    ASSERT_TRUE(sdk::adsim::AdSim::Get().SendEvent("REWARDED", "reward", ""));
    ASSERT_TRUE(sdk::adsim::AdSim::Get().SendEvent("REWARDED", "close", ""));
    EXPECT_EQ(events, 1);
    EXPECT_EQ(sdk::adsim::AdSim::Get().FullScreen(), nullptr);
}

TEST_F(AdObjectTest, ADestroyedBannerLeavesTheScreenAndDropsItsPendingLoad) {
    auto banner =
        std::make_unique<sdk::admob::BannerView>("unit", sdk::admob::AdSize::Banner(), sdk::admob::AdPosition::Top);
    int loads = 0;
    banner->Events().OnBannerAdLoaded = [&] { ++loads; };
    banner->LoadAd({});
    ASSERT_NE(sdk::adsim::AdSim::Get().Banner(), nullptr);
    EXPECT_TRUE(sdk::adsim::AdSim::Get().Banner()->top);
    banner->Destroy();
    EXPECT_EQ(sdk::adsim::AdSim::Get().Banner(), nullptr);
    EXPECT_TRUE(sdk::adsim::AdSim::Get().Pending().empty());
    // Neither call may revive the banner: no load is reported and no response appears.
    banner->LoadAd({});
    banner->Show();
    EXPECT_EQ(loads, 0);
    EXPECT_FALSE(banner->GetResponseInfo());
}

TEST_F(AdObjectTest, TheFillRateDecidesWhichAutomaticLoadsFill) {
    sdk::sim::Timeline timeline(
        app.MainThread(), [this] { return app.Time().now; }, 7);
    sdk::sim::Timeline::Install(&timeline);
    sdk::adsim::AdSim::Configure(sdk::adsim::Mode::Automatic, 0.5, false);
    int filled = 0;
    int failed = 0;
    for (int i = 0; i < 200; ++i)
        sdk::adsim::AdSim::Get().Request(
            "ADMOB", false, "INTERSTITIAL", "u", [&](const sdk::adsim::Answer& a) { (a.ok ? filled : failed)++; },
            sdk::adsim::AdSim::kLoadDelay);
    for (int i = 0; i < 30; ++i) {
        app.Step();
        timeline.Tick();
    }
    // The timeline is a local variable, so it is uninstalled before it goes out of scope;
    // otherwise the installed pointer would dangle.
    sdk::sim::Timeline::Install(nullptr);
    EXPECT_EQ(filled + failed, 200);
    // At a rate of 0.5 about 100 of the 200 loads fill, with a standard deviation near 7, so 60
    // leaves a wide margin on both sides.
    EXPECT_GT(filled, 60);
    EXPECT_GT(failed, 60);
}

}  // namespace
