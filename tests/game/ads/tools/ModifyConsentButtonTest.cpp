// The privacy-options button: hidden until the user may reopen the privacy form.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "game/ads/tools/ModifyConsentButton.h"
#include "game/gate/ParentalGate.h"
#include "sdk/consent/Consent.h"
#include "tests/engine/TestApp.h"
#include "tests/game/ads/AdsFixture.h"

namespace {

using Vantorel::AdsManager;
using Vantorel::ModifyConsentButton;

// The tests differ in whether the button is added before or after modification is enabled, so
// AddButton() is called by each test at its own moment and not in a SetUp.
class ModifyConsentButtonTest : public adstest::AdsTest {
protected:
    // The settings window with the button, made when the test asks.
    ModifyConsentButton& AddButton() {
        engine::Object* window = app.Scenes().Active()->CreateRoot("SettingsWindow");
        button = window->CreateChild("PrivacyButton");
        // The behaviour sits on the window and only points at the button, so switching the button
        // off leaves the object that listens active.
        auto* behaviour = window->AddComponent<ModifyConsentButton>();
        behaviour->_buttonObject = button;
        app.Step();
        return *behaviour;
    }
    // Has to run before Start() so that the scripted status is in place when the ads start asking
    // for it.
    static void RequireConsent() {
        sdk::consent::ConsentInformation::script->status = sdk::consent::PrivacyOptionsRequirementStatus::Required;
    }
    engine::Object* button = nullptr;
};

TEST_F(ModifyConsentButtonTest, ShowsOnceModificationIsEnabled) {
    RequireConsent();
    Start();
    AddButton();
    EXPECT_FALSE(button->ActiveSelf());
    EXPECT_TRUE(AdsManager::OnConsentFormModificationEnabled->HasSubscriber(
        button->Parent()->GetComponent<ModifyConsentButton>()));
    RunUntil([this] { return ads->IsConsentFormModificationEnabled(); }, 3);
    // The wait above has a limit, so the flag is checked again: if it never came, the test stops
    // here and not at a puzzling hidden button.
    ASSERT_TRUE(ads->IsConsentFormModificationEnabled());
    EXPECT_TRUE(button->ActiveSelf());
    // The subscription serves once. After the button is shown nothing may stay on the event.
    EXPECT_TRUE(AdsManager::OnConsentFormModificationEnabled->Empty());
}

// The flag was set before the button existed, so the button must read the manager's state at
// creation and cannot rely on the event.
TEST_F(ModifyConsentButtonTest, AlreadyAllowedAtCreationShowsAtOnceAndLeavesNoSubscription) {
    RequireConsent();
    Start();
    RunUntil([this] { return ads->IsConsentFormModificationEnabled(); }, 3);
    ASSERT_TRUE(ads->IsConsentFormModificationEnabled());
    AddButton();
    EXPECT_TRUE(button->ActiveSelf());
    EXPECT_TRUE(AdsManager::OnConsentFormModificationEnabled->Empty());
}

TEST_F(ModifyConsentButtonTest, APressOpensTheForm) {
    ParentalGate::enabled = false;  // the settings window's gate has its own tests
    RequireConsent();
    Start();
    RunUntil([this] { return ads->IsConsentFormModificationEnabled(); }, 3);
    // Counted just before the press and compared as a difference, so forms loaded while the ads
    // started do not matter.
    const int loads = sdk::consent::ConsentForm::LoadCount();
    AddButton().ButtonClick();
    EXPECT_EQ(sdk::consent::ConsentForm::LoadCount(), loads + 1);
}

TEST_F(ModifyConsentButtonTest, WithoutAnAdsManagerItStaysHiddenAndDoesNothing) {
    app.Scenes().Register("Empty", [](engine::Scene&) {});
    // Replaces the fixture's scene, and Start() is not called, so AddButton() builds its window in
    // a scene without a manager.
    app.Scenes().LoadNow("Empty");
    ModifyConsentButton& behaviour = AddButton();
    behaviour.ButtonClick();
    EXPECT_FALSE(button->ActiveSelf());
    EXPECT_TRUE(AdsManager::OnConsentFormModificationEnabled->Empty());
    EXPECT_EQ(sdk::consent::ConsentForm::LoadCount(), 0);
}

// The event is reached through AdsManager and not through the button, so a subscription left
// behind would outlive the component it calls.
TEST_F(ModifyConsentButtonTest, ADestroyedButtonStopsListening) {
    Start();
    ModifyConsentButton& behaviour = AddButton();
    engine::Destroy(&behaviour);
    app.Step();
    EXPECT_TRUE(AdsManager::OnConsentFormModificationEnabled->Empty());
}

}  // namespace
