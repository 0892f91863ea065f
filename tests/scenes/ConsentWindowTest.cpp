// The consent form as a window of the game: a required form waits for the player's choice.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/backends/headless/HeadlessPlatform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/ads/AdsManager.h"
#include "game/shell/GameManager.h"
#include "game/texts/Texts.h"
#include "scenes/SceneSetUps.h"
#include "scenes/ShellWindows.h"
#include "sdk/consent/Consent.h"

namespace {

// Both the app and the language test's own reading of Texts.csv use SOPA_SOURCE_ASSETS_DIR, so the
// labels and the expected texts come from the same files. The fixed seed gives each app here the
// same start.
engine::AppOptions Options(const std::string& systemLanguage = "English") {
    engine::AppOptions options;
    options.seed = 4;
    options.assetsDir = SOPA_SOURCE_ASSETS_DIR;
    options.device.systemLanguage = systemLanguage;
    return options;
}

TEST(ConsentWindowTest, RequiredFormWaitsForTheChoiceThenAdsStart) {
    engine::App app(Options(), std::make_unique<engine::HeadlessPlatform>());
    // Set before the Splash scene loads, because loading it starts the managers; they must find
    // the form already required when they begin their consent work.
    sdk::consent::ConsentInformation::script->status = sdk::consent::PrivacyOptionsRequirementStatus::Required;
    scenes::RegisterShell(app, {"silent", {}, true});
    // An empty scene under the name the splash opens next: the form belongs to the managers, so
    // the change of scene can happen without building the real puzzle.
    app.Scenes().Register("Word_Search", [](engine::Scene&) {});
    app.Scenes().LoadNow("Splash");
    // Three seconds outlast the splash, which in ShellScenesTest gives way to the puzzle by 2.6 s.
    app.RunFor(3);
    engine::Object* window = app.Scenes().FindActive("ConsentForm");
    ASSERT_NE(window, nullptr);
    Vantorel::AdsManager* ads = Vantorel::AdsManager::Instance->Get();
    ASSERT_NE(ads, nullptr);
    EXPECT_FALSE(ads->IsConsentProcessCompleted());
    // No answer has the focus, so no key gives one.
    EXPECT_EQ(app.Input().Focused(), nullptr);
    app.Input().Key("Enter");
    app.Step();
    // The frame above gives the key its chance to act. If Enter reached an answer, the form would
    // be missing here and the player would have agreed without choosing.
    EXPECT_NE(app.Scenes().FindActive("ConsentForm"), nullptr);
    engine::Object* accept = app.Scenes().FindActive("ConsentAccept");
    ASSERT_NE(accept, nullptr);
    EXPECT_TRUE(accept->GetComponent<engine::Button>()->Press());
    // Closing need not happen inside Press, so half a second of frames passes before the form must
    // be gone and the consent process complete.
    app.RunFor(0.5);
    EXPECT_EQ(app.Scenes().FindActive("ConsentForm"), nullptr);
    EXPECT_TRUE(ads->IsConsentProcessCompleted());
    EXPECT_TRUE(ads->IsConsentFormModificationEnabled());
    EXPECT_EQ(ads->GetSelectedAdNetwork(), Vantorel::AdNetwork::ADMOB);
}

// The expected texts are read from the table by their codes instead of being written out here, so
// rewording a translation keeps the test valid while a label bound to the wrong code fails it.
TEST(ConsentWindowTest, FormSpeaksThePlayersLanguage) {
    engine::App app(Options("Russian"), std::make_unique<engine::HeadlessPlatform>());
    sdk::consent::ConsentInformation::script->status = sdk::consent::PrivacyOptionsRequirementStatus::Required;
    scenes::RegisterShell(app, {"silent", {}, true});
    app.Scenes().Register("Word_Search", [](engine::Scene&) {});
    app.Scenes().LoadNow("Splash");
    app.RunFor(3);
    engine::Object* window = app.Scenes().FindActive("ConsentForm");
    ASSERT_NE(window, nullptr);
    // Binary mode hands the table to the parser byte for byte, with no translation of line ends on
    // platforms that do it.
    std::ifstream file(std::string(SOPA_SOURCE_ASSETS_DIR) + "/Texts.csv", std::ios::binary);
    std::stringstream csv;
    csv << file.rdbuf();
    const Texts::Texts table(csv.str());
    engine::Object* panel = window->FindChild("Panel");
    ASSERT_NE(panel, nullptr);
    // The loop's null check covers the labels themselves; the two buttons are used while the list
    // is built, so the form must still be open at this point.
    const std::pair<engine::Object*, const char*> labels[] = {
        {panel->FindChild("Title"), "consent_title"},
        {panel->FindChild("Message1"), "consent_line1"},
        {panel->FindChild("Message2"), "consent_line2"},
        {panel->FindChild("Message3"), "consent_line3"},
        {app.Scenes().FindActive("ConsentAccept")->FindChild("Label"), "consent_yes"},
        {app.Scenes().FindActive("ConsentDecline")->FindChild("Label"), "consent_no"},
    };
    for (const auto& [object, code] : labels) {
        ASSERT_NE(object, nullptr) << code;
        const std::string russian = table.GetText(Texts::LanguageCode::RU, code);
        EXPECT_EQ(object->GetComponent<engine::TextLabel>()->Text(), russian) << code;
        // Guards the comparison above: if the table gave the same fallback or an untranslated text
        // for both languages, the label would still match it and only this line would fail.
        EXPECT_NE(russian, table.GetText(Texts::LanguageCode::EN, code)) << code;
    }
    ASSERT_TRUE(app.Scenes().FindActive("ConsentDecline")->GetComponent<engine::Button>()->Press());
}

}  // namespace

// The answers a grown-up chooses between are alike, so that none looks like the one to pick:
// the consent form's two and the rate prompt's three have one size, one colour and one
// lettering. No key answers the consent form for the player either.
TEST(ConsentWindowTest, TheAnswersOfTheFormAndOfTheRatePromptAreAlike) {
    engine::App app(Options(), std::make_unique<engine::HeadlessPlatform>());
    scenes::RegisterShell(app, {"silent", {}, true});
    app.Scenes().Register("Word_Search", [](engine::Scene&) {});
    app.Scenes().LoadNow("Splash");
    app.Step();
    // The search starts at the managers' object and goes down through its descendants, because the
    // rate prompt is closed here and its buttons must be found all the same.
    const engine::Object* managers =
        GameManager::Instance->Get() ? &GameManager::Instance->Get()->GetObject() : nullptr;
    ASSERT_NE(managers, nullptr);
    // Answers are compared within their own group only, so the form's buttons may differ from the
    // prompt's. The first of a group is also compared with itself, which passes trivially.
    const std::vector<std::vector<std::string>> groups{{"ConsentAccept", "ConsentDecline"},
                                                       {"RateButton", "CloseButton", "NeverButton"}};
    for (const auto& group : groups) {
        const engine::Object* first = managers->FindDescendant(group.front());
        ASSERT_NE(first, nullptr) << group.front();
        for (const std::string& name : group) {
            const engine::Object* button = managers->FindDescendant(name);
            ASSERT_NE(button, nullptr) << name;
            EXPECT_EQ(button->rect.size, first->rect.size) << name;
            EXPECT_EQ(button->GetComponent<engine::Image>()->color, first->GetComponent<engine::Image>()->color)
                << name;
            const auto* label = button->FindChild("Label")->GetComponent<engine::TextLabel>();
            const auto* firstLabel = first->FindChild("Label")->GetComponent<engine::TextLabel>();
            EXPECT_EQ(label->fontSize, firstLabel->fontSize) << name;
            EXPECT_EQ(label->bold, firstLabel->bold) << name;
        }
    }
    // These pairs are what a desktop's Escape key presses. A pair for the consent form would let
    // that key answer for the player.
    for (const auto& [window, button] : scenes::WindowCloseButtons()) EXPECT_NE(window, "ConsentForm");
}
