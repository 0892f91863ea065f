/*
 * Launches the game with its shipped settings, waits for the ad SDK to initialize and reads back
 * what the SDKs were told. The consent request is checked for both networks, and the
 * child-directed tag where the selected network keeps it.
 */
#include <gtest/gtest.h>

#include "sdk/admob/MobileAds.h"
#include "sdk/consent/Consent.h"
#include "sdk/levelplay/LevelPlay.h"
#include "tests/game/ads/GameFixture.h"

namespace {

// The game as it ships is for children: whichever network serves, every request it makes is
// tagged child-directed, and it serves real (not test) units.
class ShippedAdsConfigTest : public adstest::GameTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ShippedAdsConfigTest, EveryNetworkIsToldTheAppIsChildDirected) {
    Launch({}, false, GetParam());
    RunUntil([this] { return Ads() && Ads()->IsSDKInitialized(); }, 10);
    ASSERT_TRUE(Ads() && Ads()->IsSDKInitialized());
    EXPECT_TRUE(Ads()->TagForChildDirectedTreatment());
    EXPECT_FALSE(Ads()->TestAds());
    const auto consent = sdk::consent::ConsentInformation::LastRequest();
    ASSERT_TRUE(consent.has_value());
    EXPECT_TRUE(consent->TagForUnderAgeOfConsent);
    // AdMob holds the tag in a typed request configuration, LevelPlay as a metadata string, so
    // each needs its own check.
    if (Ads()->GetSelectedAdNetwork() == Vantorel::AdNetwork::ADMOB) {
        const sdk::admob::RequestConfiguration& configuration = sdk::admob::MobileAds::GetRequestConfiguration();
        // Comparing with a filled optional makes an unset tag fail as well as a false one.
        EXPECT_EQ(configuration.tagForChildDirectedTreatment, std::optional<bool>(true));
        EXPECT_EQ(configuration.maxAdContentRating, "G");
    } else {
        EXPECT_EQ(sdk::levelplay::LevelPlay::GetMetaData("is_child_directed"), "true");
    }
}

INSTANTIATE_TEST_SUITE_P(Networks, ShippedAdsConfigTest, ::testing::Values("US", "RU"));

}  // namespace
