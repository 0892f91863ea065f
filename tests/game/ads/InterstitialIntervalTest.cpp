// The fullscreen interval on the path the game takes: the game manager's interstitial call,
// the ads facade and the chosen network's adapter, at exactly the interval and just after.
#include <gtest/gtest.h>

#include "game/shell/GameManager.h"
#include "tests/game/ads/GameFixture.h"

namespace {

class InterstitialIntervalTest : public adstest::GameTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(InterstitialIntervalTest, TheGameManagersInterstitialIsRefusedAtExactlyTheIntervalAndShownJustAfter) {
    Launch({"avoidNoAdsPhaseForTest=true"}, false, GetParam());
    RunUntil([this] { return Ads() && Ads()->IsInterstitialAdLoaded(); }, 20);
    ASSERT_TRUE(Ads() && Ads()->IsInterstitialAdLoaded());
    GameManager* game = GameManager::Instance->Get();
    ASSERT_NE(game, nullptr);
    const float interval = Ads()->TimeBetweenFullScreenAdShow();  // 1 s for AdMob here, 30 s for LevelPlay
    const float now = static_cast<float>(app->Time().now);

    Ads()->m_lastTimeFullScreenAdShown = now - interval;
    ASSERT_EQ(now - Ads()->m_lastTimeFullScreenAdShown, interval) << "the clock's value allows an exact difference";
    EXPECT_FALSE(Ads()->WillInterstitialBeShown()) << "exactly the interval";
    game->ShowIntersticial();
    EXPECT_TRUE(Logged("Max interstitial interval has not been reached. Show interstitial cancelled"));
    EXPECT_FALSE(Logged("Interstitial is loaded -> Showing interstitial..."));

    Ads()->m_lastTimeFullScreenAdShown -= 0.25f;
    EXPECT_TRUE(Ads()->WillInterstitialBeShown());
    game->ShowIntersticial();
    EXPECT_TRUE(Logged("Interstitial is loaded -> Showing interstitial..."));
}

INSTANTIATE_TEST_SUITE_P(BothNetworks, InterstitialIntervalTest, ::testing::Values("US", "RU"));

}  // namespace
