/*
 * Runs the splash, the puzzle and the managers' windows without a display and checks their texts,
 * their timing and how they open and close. The ShellScenesTest cases share the shell fixture's
 * app and helpers, while the text, configuration and clip tests stand apart from it.
 * GameManager::Instance is usable only once a scene has brought the managers in, so a scene is
 * loaded before any window is looked up. Many results appear a frame or more after their cause,
 * which is why steps and short runs stand between an action and its check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "engine/services/Log.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "game/ads/AdsManager.h"
#include "game/gate/ParentalGate.h"
#include "game/shell/AudioManager.h"
#include "game/shell/SettingsController.h"
#include "game/splash/Splash_Plimora.h"
#include "game/texts/GameTextsContainer.h"
#include "game/texts/SetText.h"
#include "scenes/Clips.h"
#include "scenes/GameScenes.h"
#include "scenes/ShellWindows.h"
#include "scenes/Style.h"
#include "sdk/review/ReviewClient.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using shelltest::ShellTest;
using Texts::LanguageCode;

// The device speaks Italian, so a label that ignored the system language and stayed in English
// would fail the text checks.
class ShellScenesTest : public ShellTest {
protected:
    ShellScenesTest() : ShellTest(shelltest::Options("Italian")) {}
};

TEST_F(ShellScenesTest, TheSplashStartsTheManagersPlaysItsJingleAndOpensThePuzzle) {
    app.Scenes().LoadNow("Splash");
    ASSERT_NE(GameManager::Instance->Get(), nullptr);
    // Living in the persistent scene is what lets the managers survive the change from the splash
    // to the puzzle.
    EXPECT_EQ(GameManager::Instance->Get()->GetObject().GetScene(), &app.Scenes().Persistent());
    EXPECT_EQ(Text("Brand"), "Plimora");
    app.Step();
    EXPECT_EQ(engine::Find("Brand")->GetComponent<engine::Animator>()->Count("spawn"), 1);
    Splash_Plimora* splash = engine::Find("Splash")->GetComponent<Splash_Plimora>();
    EXPECT_TRUE(splash->audioSource->IsPlaying());
    EXPECT_EQ(app.Device().sleepTimeout, -1);

    // The two checks bracket the change of scene: still the splash after one frame and 2.4 s, the
    // puzzle after 0.2 s more. The jingle's 2.5 s, checked in ClipsTest, lies between them.
    app.RunFor(2.4);
    EXPECT_EQ(app.Scenes().ActiveName(), "Splash");
    app.RunFor(0.2);
    EXPECT_EQ(app.Scenes().ActiveName(), "Word_Search");
    app.Step();
    // The puzzle's own copy of the managers is gone; the first one carries on.
    int managers = 0;
    // Counts over all scenes, the persistent one included; each root adds 1 if its name matches
    // and 0 if not. A second surviving copy would make the sum 2.
    for (engine::Scene* scene : app.GetWorld().Scenes())
        for (std::size_t i = 0; i < scene->RootCount(); ++i) managers += scene->Root(i)->Name() == "Managers";
    EXPECT_EQ(managers, 1);
    EXPECT_FALSE(Shown("SettingsWindow"));
    EXPECT_FALSE(Shown("RateWindow"));
    EXPECT_FALSE(Shown("RatePrompt"));
    EXPECT_EQ(Text("NewGameLabel"), "Nuova partita");
    // The puzzle's first load, reached through the splash, asks only for the banner, 5 s on.
    const Vantorel::AdsManager* ads = Vantorel::AdsManager::Instance->Get();
    // Part of the 5 s has already passed since the load. If the puzzle opened 0.1 s into the
    // earlier 0.2 s run, these checks fall at about 4.9 s and 5.2 s, one on each side of the
    // request.
    app.RunFor(4.8);
    EXPECT_TRUE(ads->Requests().empty());
    app.RunFor(0.3);
    EXPECT_EQ(ads->Requests(), std::vector<std::string>{"ShowBanner(false)"});
}

TEST_F(ShellScenesTest, SteppingTheLanguageAndClosingReloadsThePuzzleOnceInTheNewLanguage) {
    app.Scenes().LoadNow("Word_Search");
    app.Step();
    ASSERT_TRUE(Press("SettingsButton"));
    EXPECT_EQ(Text("Title"), "Impostazioni");
    EXPECT_EQ(Text("LanguageName"), "Italiano");
    // Two presses lead from Italian to Polish. The window's own labels follow after one frame,
    // while the puzzle's label is checked only after its reload.
    Press("LanguageNext");
    Press("LanguageNext");
    app.Step();
    EXPECT_EQ(Text("LanguageName"), "Polski");
    EXPECT_EQ(Text("CloseSettings"), "Zamknij");
    // Still the first load: changing the language must not reload the puzzle by itself. Two
    // changes followed by one close give a count of 2, not 3.
    EXPECT_EQ(loads, 1);
    Press("CloseSettings");
    app.RunFor(0.5);
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(Text("NewGameLabel"), "Nowa gra");
}

// Every label of the managers' windows shows a real text in every language.
TEST_F(ShellScenesTest, NoWindowLabelFallsBackInAnyLanguage) {
    app.Scenes().LoadNow("Word_Search");
    for (const char* window : {"SettingsWindow", "RateWindow", "RatePrompt", "ConsentForm"})
        GameManager::Instance->Get()->GetObject().FindChild(window)->SetActive(true);
    // Asked before the labels are gathered, so that whatever the gate shows under the managers is
    // among them.
    ParentalGate::Ask({});
    std::vector<engine::TextLabelBase*> labels;
    // A std::function, because the lambda calls itself by name to go down the tree.
    std::function<void(engine::Object&)> collect = [&](engine::Object& o) {
        for (auto* label : o.GetComponents<engine::TextLabelBase>()) labels.push_back(label);
        for (std::size_t i = 0; i < o.ChildCount(); ++i) collect(*o.Child(i));
    };
    collect(GameManager::Instance->Get()->GetObject());
    // Without a lower bound, an empty list would let the loops below pass with nothing checked.
    ASSERT_GT(labels.size(), 15u);
    for (int i = 0; i < Texts::kLanguageCount; ++i) {
        // The language is set directly and the frame lets the labels take it. The same label
        // pointers serve every language, so the labels must outlive the change.
        Manager().language_ = static_cast<LanguageCode>(i);
        app.Step();
        for (engine::TextLabelBase* label : labels) {
            const std::string& text = label->Text();
            const std::string where = label->GetObject().Name() + " in " + Texts::LanguageCodeName(Manager().language_);
            EXPECT_FALSE(text.empty()) << where;
            EXPECT_EQ(text.find("Key Not Found"), std::string::npos) << where;
            EXPECT_NE(text, "NoTextFound") << where;
            EXPECT_NE(text, "Missing") << where;
        }
    }
}

// Every bound label of the real scenes (splash, puzzle with its hidden celebration, the
// managers' hidden windows) has its code in the packaged table in every language.
TEST(GameScenesTextsTest, EveryBoundLabelOfEverySceneHasItsText) {
    engine::App app(shelltest::Options(), std::make_unique<engine::HeadlessPlatform>());
    scenes::RegisterAll(app, {});
    // Problems are collected and compared with an empty list at the end, so one failure shows
    // scene, code and language together.
    std::vector<std::string> problems;
    auto check = [&](const std::string& where) {
        // Gathered anew for each scene, since labels of the splash do not outlive it.
        std::vector<const SetText*> bound;
        std::function<void(engine::Object&)> collect = [&](engine::Object& o) {
            for (auto* text : o.GetComponents<SetText>()) bound.push_back(text);
            for (std::size_t i = 0; i < o.ChildCount(); ++i) collect(*o.Child(i));
        };
        for (engine::Scene* scene : app.GetWorld().Scenes())
            for (std::size_t i = 0; i < scene->RootCount(); ++i) collect(*scene->Root(i));
        EXPECT_FALSE(bound.empty()) << where;
        const Texts::Texts& table = *GameManager::Instance->Get()->textsContainer_->texts_;
        for (int i = 0; i < Texts::kLanguageCount; ++i) {
            const auto language = static_cast<LanguageCode>(i);
            for (const SetText* text : bound) {
                const std::string shown = table.GetText(language, text->textCode);
                // An empty code counts as a problem whatever the table returns for it.
                if (text->textCode.empty() || shown.find("Key Not Found") != std::string::npos ||
                    shown == "NoTextFound")
                    problems.push_back(where + ": '" + text->textCode + "' in " + Texts::LanguageCodeName(language));
            }
        }
    };
    app.Scenes().LoadNow("Splash");
    check("Splash");
    app.Scenes().LoadNow("Word_Search");
    // After one frame the puzzle's duplicate managers are gone, so their labels are not walked.
    app.Step();
    check("Word_Search");
    EXPECT_EQ(problems, std::vector<std::string>{});
}

TEST_F(ShellScenesTest, WindowsDrawAboveThePuzzleAndCatchTouches) {
    app.Scenes().LoadNow("Word_Search");
    for (const char* window : {"SettingsWindow", "RateWindow", "RatePrompt", "ConsentForm"}) {
        engine::Object* object = GameManager::Instance->Get()->GetObject().FindChild(window);
        ASSERT_TRUE(object) << window;
        ASSERT_TRUE(object->GetComponent<engine::DrawLayer>()) << window;
        EXPECT_GE(object->GetComponent<engine::DrawLayer>()->order, scenes::style::kWindowLayer) << window;
        object->SetActive(true);
        // A point near the corner lies on the window's full-screen shade, away from its panel.
        // Converting to the screen and back yields canvas (5, 5) again, the units TouchTargetAt
        // receives. Each window is hidden before the next, so a shade left open cannot answer for
        // another.
        const engine::Vec2 corner = app.CanvasToScreen({5, 5});
        EXPECT_EQ(app.Input().TouchTargetAt(app.ScreenToCanvas(corner))->Name(), "Shade") << window;
        object->SetActive(false);
    }
}

// The pairs a desktop's Escape key presses: each button is in its window and closes it.
TEST_F(ShellScenesTest, EachWindowsCloseButtonClosesIt) {
    app.Scenes().LoadNow("Word_Search");
    const auto pairs = scenes::WindowCloseButtons();
    // A fixed count keeps an empty or shortened list from passing the loop unnoticed.
    ASSERT_EQ(pairs.size(), 4u);
    for (const auto& [window, button] : pairs) {
        engine::Object* object = GameManager::Instance->Get()->GetObject().FindChild(window);
        ASSERT_TRUE(object) << window;
        object->SetActive(true);
        app.Step();
        engine::Object* close = object->FindDescendant(button);
        ASSERT_TRUE(close && close->GetComponent<engine::Button>()) << window << " has no " << button;
        EXPECT_TRUE(close->GetComponent<engine::Button>()->Press()) << button;
        app.RunFor(1);
        EXPECT_FALSE(Shown(window)) << button << " left " << window << " open";
    }
}

TEST(ShellConfigTest, TheReviewOutcomeComesFromTheConfiguration) {
    engine::App app(shelltest::Options(), std::make_unique<engine::HeadlessPlatform>());
    scenes::RegisterShell(app, {"dialog"});
    EXPECT_EQ(sdk::review::ReviewClient::outcome.Get(), sdk::review::Outcome::Dialog);
    engine::LogCapture log;
    // The first call left the outcome at Dialog, so Silent can only come from this one. The
    // capture starts between the two calls and holds just the second call's messages.
    scenes::RegisterShell(app, {"loud"});
    EXPECT_EQ(sdk::review::ReviewClient::outcome.Get(), sdk::review::Outcome::Silent);
    EXPECT_TRUE(log.Contains("Unknown review outcome 'loud', using silent"));
}

TEST(ClipsTest, TenShortDistinctCleanClips) {
    const scenes::Clips& clips = scenes::Clips::Get();
    const engine::ClipRef all[] = {clips.click,        clips.open,   clips.dragStart,   clips.success,
                                   clips.failure,      clips.hint,   clips.celebration, clips.letterAppear,
                                   clips.splashJingle, clips.newBest};
    // Holds whole sample sequences: if two of the ten clips were identical, the set would end with
    // 9 entries.
    std::set<std::vector<float>> distinct;
    for (const engine::ClipRef& clip : all) {
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->sampleRate, 44100) << clip->name;
        EXPECT_GT(clip->Length(), 0.05) << clip->name;
        EXPECT_LE(clip->Length(), 2.5) << clip->name;
        float peak = 0;
        // The absolute value counts both swings of the wave: samples 0.1 and -0.6 give a peak of
        // 0.6, which is within the limits.
        for (float s : clip->Samples()) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.3f) << clip->name;
        EXPECT_LE(peak, 0.8f) << clip->name;
        // Gentle ends: no click where the sound starts or stops.
        EXPECT_LT(std::abs(clip->Samples().front()), 0.05f) << clip->name;
        EXPECT_LT(std::abs(clip->Samples().back()), 0.01f) << clip->name;
        distinct.insert(clip->Samples());
    }
    EXPECT_EQ(distinct.size(), std::size(all));
    EXPECT_NEAR(clips.splashJingle->Length(), 2.5, 0.01);
    EXPECT_LT(clips.click->Length(), 0.15);
}

}  // namespace
