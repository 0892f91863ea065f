/*
 * Runs the LevelPlay adapter against the simulated SDK. Its events arrive on the main thread and
 * act at once, so a result can be checked without a step; frames are needed only for what the
 * frame step does, such as interstitial requests and banner retries. The SDK loads rewarded ads by
 * itself, while the adapter asks for interstitials and banners. The SDK's events are shared and
 * outlive the adapter, so they can still fire after it was removed.
 */
#include <gtest/gtest.h>

#include "game/ads/levelplay/LevelPlayAdsSystem.h"
#include "sdk/levelplay/LevelPlay.h"
#include "tests/game/ads/AdapterFixture.h"

namespace {

using Vantorel::LevelPlayAdsSystem;
using Lines = std::vector<std::string>;

class LevelPlayTest : public adstest::AdapterTest<LevelPlayAdsSystem> {
protected:
    void InitSdk() {
        adapter->Initialize();
        ASSERT_TRUE(Sim().AnswerInit({}));
        ASSERT_TRUE(adapter->IsSDKInitialized()) << "events arrive on the main thread, at once";
    }
    void Answer(const std::string& format, bool ok = true) {
        ASSERT_TRUE(Sim().AnswerLoad(format, {ok, ok ? "" : "no fill"})) << format;
    }
};

TEST_F(LevelPlayTest, InitializationLogsItsLinesAndTheSdkLoadsItsRewardedVideoByItself) {
    manager->m_tagForChildDirectedTreatment = true;
    adapter->Initialize();
    // The child-directed tag is already set before the SDK has answered the initialization.
    EXPECT_EQ(sdk::levelplay::LevelPlay::GetMetaData("is_child_directed"), "true");
    InitSdk();
    EXPECT_TRUE(Logged("GENERAL Initializing LevelPlay SDK..."));
    EXPECT_TRUE(
        Logged("GENERAL [OnLevelPlayInitializedEvent]: plugin version: " + sdk::levelplay::LevelPlay::PluginVersion() +
               ", engine version: " + sdk::levelplay::LevelPlay::EngineVersion()));
    // No frame has run yet, so this load comes from the SDK itself; the interstitial appears only
    // after the frame step below.
    EXPECT_EQ(Pending(), Lines{"load REWARDED"});
    Answer("REWARDED");
    EXPECT_TRUE(adapter->IsRewardedAdLoaded());
    EXPECT_TRUE(Logged("REWARDED [Rewarded.OnAdAvailable]"));
    app.Step();
    EXPECT_EQ(Pending(), Lines{"load INTERSTITIAL"});
}

// One request in the first frame and one after each of the three 1 s intervals within 3.1 s make
// four. Once an ad is ready the requests stop.
TEST_F(LevelPlayTest, AnInterstitialThatStaysUnreadyIsAskedForAgainAtEachInterval) {
    manager->m_timeBetweenAdRequests = 1;
    InitSdk();
    app.Step();
    app.RunFor(3.1);
    EXPECT_EQ(Count("INTERSTITIAL Requesting interstitial..."), 4);
    Answer("INTERSTITIAL");
    EXPECT_TRUE(Logged("INTERSTITIAL [Interstitial.OnAdReadyEvent]"));
    TakeLog();
    app.RunFor(3);
    EXPECT_EQ(Count("INTERSTITIAL Requesting interstitial..."), 0);
}

TEST_F(LevelPlayTest, ShowsRefuseBeforeInitializationAndFollowTheIntervalAfter) {
    adapter->ShowInterstitialAd();
    adapter->ShowRewarded();
    EXPECT_TRUE(Logged("INTERSTITIAL LevelPlay SDK not initialized. Show interstitial cancelled"));
    EXPECT_TRUE(Logged("REWARDED LevelPlay SDK not initialized. Show rewarded ad cancelled"));
    InitSdk();
    app.Step();
    Answer("INTERSTITIAL");
    // The interval must be strictly exceeded: 30 s after the last full-screen ad the show is
    // refused, and moving that time back by 1 s allows it.
    manager->m_lastTimeFullScreenAdShown = static_cast<float>(app.Time().now) - 30;
    EXPECT_FALSE(adapter->WillInterstitialBeShown()) << "exactly the interval";
    adapter->ShowInterstitialAd();
    EXPECT_TRUE(Logged("INTERSTITIAL Max interstitial interval has not been reached. Show interstitial cancelled"));
    manager->m_lastTimeFullScreenAdShown -= 1;
    EXPECT_TRUE(adapter->WillInterstitialBeShown());
    adapter->ShowInterstitialAd();
    EXPECT_TRUE(Logged("INTERSTITIAL Interstitial is loaded -> Showing interstitial..."));
    ASSERT_TRUE(Sim().SendEvent("INTERSTITIAL", "open", ""));
    ASSERT_TRUE(Sim().SendEvent("INTERSTITIAL", "close", ""));
    EXPECT_TRUE(Logged("INTERSTITIAL [Interstitial.OnClosedEvent]"));
    EXPECT_FALSE(adapter->m_interstitialShowing);
    EXPECT_FLOAT_EQ(manager->m_lastTimeFullScreenAdShown, static_cast<float>(app.Time().now));
}

// The early wish is carried out at completion, and the subscriber's own call asks once more, hence
// two requests. A single answer is enough to put the banner on screen.
TEST_F(LevelPlayTest, ABannerWantedBeforeInitializationIsRequestedTwice) {
    adapter->ShowBanner(true);
    // Stands in for the manager's relay of the initialization, which asks for the banner too.
    LevelPlayAdsSystem::OnSDKInitialized->Subscribe(this, [this] { adapter->ShowBanner(false); });
    InitSdk();
    EXPECT_EQ(Count("BANNER Requesting banner..."), 2);
    Answer("BANNER");
    EXPECT_TRUE(adapter->m_isBannerSystemRunning);
    EXPECT_TRUE(adapter->IsBannerShowing());
    ASSERT_NE(Sim().Banner(), nullptr);
    EXPECT_TRUE(Sim().Banner()->visible);
}

TEST_F(LevelPlayTest, ABannerLoadFailureWaitsAndAsksAgainUntilOneLoads) {
    InitSdk();
    adapter->ShowBanner(false);
    Answer("BANNER", false);
    EXPECT_TRUE(Logged("BANNER [Banner.OnFailedToLoadEvent]: no fill"));
    TakeLog();
    // Runs just past the retry wait, so one further request is expected. Destroying the banner
    // then removes the SDK's view as well as the running flag.
    app.RunFor(5.1);
    EXPECT_EQ(Count("BANNER Requesting banner..."), 1);
    adapter->DestroyBanner();
    EXPECT_EQ(Sim().Banner(), nullptr);
    EXPECT_FALSE(adapter->m_isBannerSystemRunning);
}

// A smart banner is 90 dp high on a screen taller than 720 px times the rounded scale, else 50 dp.
// At 400 dpi the scale 2.5 rounds to the even 2, so 2000 px is above 1440 and gives 90; rounding
// up to 3 would set the limit at 2160 and give 50. The final share uses the unrounded scale: 90 *
// 2.625 / 2400 = 0.0984375. A custom size counts as 50 dp whatever its own height.
TEST_F(LevelPlayTest, TheSmartHeightRoundsTheScaleHalfToEven) {
    struct Case {
        sdk::levelplay::AdSize size;
        int height;
        float dpi;
        float dp;
    };
    const Case cases[] = {
        {sdk::levelplay::AdSize::Smart(), 2400, 420, 90},  // scale 3, 2400 > 2160
        {sdk::levelplay::AdSize::Smart(), 2000, 400, 90},  // 2.5 rounds to 2, 2000 > 1440
        {sdk::levelplay::AdSize::Smart(), 1920, 480, 50},  // scale 3, 1920 <= 2160
        {sdk::levelplay::AdSize::MediumRectangle(), 2400, 420, 250},
        {sdk::levelplay::AdSize::Large(), 2400, 420, 90},
        {sdk::levelplay::AdSize::Custom(320, 70), 1920, 480, 50},
    };
    for (const Case& c : cases) {
        manager->m_levelPlayBannerSize = c.size;
        app.Device().screenHeight = c.height;
        app.Device().dpi = c.dpi;
        // The adapter keeps a size of its own beside the manager's setting, so both are set for
        // each case.
        adapter->m_bannerSize = c.size;
        EXPECT_FLOAT_EQ(adapter->GetBannerHeight(), c.dp * (c.dpi / 160.0f) / static_cast<float>(c.height))
            << c.size.name << " " << c.height << " px at " << c.dpi;
    }
    EXPECT_FLOAT_EQ(0.0984375f, 90 * (420 / 160.0f) / 2400);
}

TEST_F(LevelPlayTest, RewardAndCloseAndTheSdkReloadsAfterTheShow) {
    InitSdk();
    Answer("REWARDED");
    int rewards = 0;
    LevelPlayAdsSystem::OnRewardEarned->Subscribe(this, [&] { ++rewards; });
    adapter->ShowRewarded();
    EXPECT_TRUE(Logged("REWARDED Rewarded ad is loaded -> Showing rewarded ad..."));
    // The ad stops counting as loaded as soon as it is shown, before any reward or close event.
    EXPECT_FALSE(adapter->IsRewardedAdLoaded());
    ASSERT_TRUE(Sim().SendEvent("REWARDED", "reward", ""));
    ASSERT_TRUE(Sim().SendEvent("REWARDED", "close", ""));
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(Logged("REWARDED [Rewarded.OnAdRewardedEvent]"));
    EXPECT_TRUE(Logged("REWARDED [Rewarded.OnAdClosedEvent]"));
    // The new load is already pending without a frame in between, so it is the SDK's own and not a
    // request of the frame step.
    EXPECT_EQ(Pending().back(), "load REWARDED");
}

// The SDK still answers the load and raises its events, but with the adapter gone nothing may be
// logged or passed on to the subscribers.
TEST_F(LevelPlayTest, EventsAfterTheAdapterWasRemovedReachNothing) {
    InitSdk();
    engine::Destroy(adapter);
    app.Step();
    TakeLog();
    int loaded = 0;
    LevelPlayAdsSystem::OnRewardedLoaded->Subscribe(this, [&] { ++loaded; });
    Answer("REWARDED");
    sdk::levelplay::LevelPlayEvents::InterstitialOnAdClosed->Raise();
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_EQ(loaded, 0);
}

// Pausing is passed on even though the SDK was not initialized here.
TEST_F(LevelPlayTest, PauseAndResumeReachTheSdk) {
    app.Pause(true);
    EXPECT_TRUE(sdk::levelplay::LevelPlay::Paused());
    app.Pause(false);
    EXPECT_FALSE(sdk::levelplay::LevelPlay::Paused());
}

}  // namespace
