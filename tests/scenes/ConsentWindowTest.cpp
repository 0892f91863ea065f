// The consent form as a window of the game: a required form waits for the player's choice.
#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/backends/headless/HeadlessPlatform.h"
#include "engine/ui/Button.h"
#include "game/ads/AdsManager.h"
#include "scenes/SceneSetUps.h"
#include "sdk/consent/Consent.h"

namespace {

engine::AppOptions Options() {
    engine::AppOptions options;
    options.seed = 4;
    options.assetsDir = SOPA_SOURCE_ASSETS_DIR;
    return options;
}

TEST(ConsentWindowTest, RequiredFormWaitsForTheChoiceThenAdsStart) {
    engine::App app(Options(), std::make_unique<engine::HeadlessPlatform>());
    sdk::consent::ConsentInformation::script->status = sdk::consent::PrivacyOptionsRequirementStatus::Required;
    scenes::RegisterShell(app, {"silent", {}, true});
    app.Scenes().Register("Word_Search", [](engine::Scene&) {});
    app.Scenes().LoadNow("Splash");
    app.RunFor(3);
    engine::Object* window = app.Scenes().FindActive("ConsentForm");
    ASSERT_NE(window, nullptr);
    Vantorel::AdsManager* ads = Vantorel::AdsManager::Instance->Get();
    ASSERT_NE(ads, nullptr);
    EXPECT_FALSE(ads->IsConsentProcessCompleted());
    engine::Object* accept = app.Scenes().FindActive("ConsentAccept");
    ASSERT_NE(accept, nullptr);
    EXPECT_TRUE(accept->GetComponent<engine::Button>()->Press());
    app.RunFor(0.5);
    EXPECT_EQ(app.Scenes().FindActive("ConsentForm"), nullptr);
    EXPECT_TRUE(ads->IsConsentProcessCompleted());
    EXPECT_TRUE(ads->IsConsentFormModificationEnabled());
    EXPECT_EQ(ads->GetSelectedAdNetwork(), Vantorel::AdNetwork::ADMOB);
}

}  // namespace
