/*
 * Checks the object that outlives scene loads and ties the shell together: language, ads, sounds,
 * settings and the rate window. Each test loads a scene, presses buttons or calls the manager,
 * steps the time and then reads what was recorded, such as ad requests, played effects, opened
 * links and the number of scene loads. A load asked for with Load happens in a later step, while
 * LoadNow happens at once, so the steps between an action and its check matter.
 */
#include <gtest/gtest.h>

#include "engine/services/Log.h"
#include "engine/ui/Animator.h"
#include "game/ads/AdsManager.h"
#include "game/puzzle/SoupGenerator.h"
#include "game/shell/AudioManager.h"
#include "game/shell/GameManager.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using shelltest::ShellTest;
using Texts::LanguageCode;
using Requests = std::vector<std::string>;

// The record runs from the start of the app and is not emptied between checks, so an expected list
// repeats the earlier requests too.
Requests AdRequests() { return Vantorel::AdsManager::Instance->Get()->Requests(); }

// Goes through the roots of all loaded scenes, since a surviving manager need not be in the active
// one. A copy already marked for destruction is not counted.
int ManagerCount(engine::App& app) {
    int count = 0;
    for (engine::Scene* scene : app.GetWorld().Scenes())
        for (std::size_t i = 0; i < scene->RootCount(); ++i)
            if (scene->Root(i)->GetComponent<GameManager>() && !scene->Root(i)->IsPendingDestroy()) ++count;
    return count;
}

// A stored code counts only if it matches exactly: "de" in small letters is unknown, and so is
// "UNSET". The system language then decides, and Catalan, which has no list of its own, ends at
// EN.
TEST(GameManagerLanguageTest, TheStoredLanguageWinsElseTheSystemLanguage) {
    struct Case {
        const char* system;
        const char* stored;  // none when null
        LanguageCode expected;
        const char* warning;  // none when null
    };
    const Case cases[] = {
        {"Italian", nullptr, LanguageCode::IT, nullptr},
        {"Italian", "DE", LanguageCode::DE, nullptr},
        {"Italian", "XX", LanguageCode::IT, "Unknown stored language 'XX', using IT"},
        {"Spanish", "UNSET", LanguageCode::ES, "Unknown stored language 'UNSET', using ES"},
        {"Catalan", "de", LanguageCode::EN, "Unknown stored language 'de', using EN"},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        engine::App app(shelltest::Options(c.system), std::make_unique<engine::HeadlessPlatform>());
        shelltest::RegisterScenes(app);
        // The value must be stored before the scene loads, because the manager settles its
        // language during that load.
        if (c.stored) app.Prefs().SetString("language", c.stored);
        app.Scenes().LoadNow("Word_Search");
        EXPECT_EQ(GameManager::Instance->Get()->language_, c.expected)
            << c.system << " / " << (c.stored ? c.stored : "-");
        EXPECT_EQ(log.Count(c.warning ? c.warning : "Unknown stored language"), c.warning ? 1 : 0);
        // Settling the language writes nothing.
        EXPECT_EQ(app.Prefs().HasKey("language"), c.stored != nullptr);
    }
}

class GameManagerTest : public ShellTest {};

// 4.9 s and then 5.1 s after the load enclose the 5 s wait. No interstitial may be asked for on
// this first load.
TEST_F(GameManagerTest, TheFirstPuzzleLoadShowsOnlyTheBannerFiveSecondsLater) {
    app.Scenes().LoadNow("Word_Search");
    app.RunFor(4.9);
    EXPECT_EQ(AdRequests(), Requests{});
    app.RunFor(0.2);
    EXPECT_EQ(AdRequests(), Requests{"ShowBanner(false)"});
}

TEST_F(GameManagerTest, LaterPuzzleLoadsAskForAnInterstitialAndTheBannerAtOnce) {
    app.Scenes().LoadNow("Word_Search");
    app.RunFor(6);
    app.Scenes().Load("Word_Search");
    app.Step();
    // The expected list stands in parentheses because the macro would otherwise split it at its
    // commas. The first entry belongs to the first load; the other two come with the second.
    EXPECT_EQ(AdRequests(), (Requests{"ShowBanner(false)", "ShowInterstitialAd", "ShowBanner(false)"}));
}

TEST_F(GameManagerTest, OtherScenesNeitherAskForAdsNorUseUpTheFirstLoad) {
    app.Scenes().LoadNow("Other");
    app.RunFor(6);
    EXPECT_EQ(AdRequests(), Requests{});
    // Six seconds have passed in the other scene, but the wait starts only now: nothing is asked
    // for at once, and the banner follows after 5 s.
    app.Scenes().Load("Word_Search");
    app.Step();
    EXPECT_EQ(AdRequests(), Requests{});
    app.RunFor(5.1);
    EXPECT_EQ(AdRequests(), Requests{"ShowBanner(false)"});
}

TEST_F(GameManagerTest, ASecondCopyRemovesItselfAndLeavesTheFirstUntouched) {
    app.Scenes().LoadNow("Word_Search");
    GameManager* first = &Manager();
    app.RunFor(1);
    // The stored language changes behind the first manager's back. If the copy from the second
    // load took over or passed its language on, FR would show up below instead of EN.
    app.Prefs().SetString("language", "FR");
    app.Scenes().Load("Word_Search");
    // The first step carries out the load, which creates the copy; the second gives its removal
    // time to finish.
    app.Step();
    app.Step();
    EXPECT_EQ(&Manager(), first);
    EXPECT_EQ(Manager().language_, LanguageCode::EN);
    EXPECT_FALSE(Manager().firstTimeGame);
    EXPECT_EQ(ManagerCount(app), 1);
    // The copy's audio and ads managers went with it.
    EXPECT_EQ(&AudioManager::Instance->Get()->GetObject(), &first->GetObject());
    EXPECT_EQ(&Vantorel::AdsManager::Instance->Get()->GetObject(), &first->GetObject());
}

// The 6 s let the first banner request happen, so the list shows the order: banner, then the
// interstitial and the banner's removal on opening. The click sound must come before the window's
// own.
TEST_F(GameManagerTest, TheSettingsWindowOpensWithItsSoundsAndNoBanner) {
    app.Scenes().LoadNow("Word_Search");
    app.RunFor(6);
    ASSERT_TRUE(Press("SettingsButton"));
    EXPECT_TRUE(Shown("SettingsWindow"));
    EXPECT_EQ(AdRequests(), (Requests{"ShowBanner(false)", "ShowInterstitialAd", "DestroyBanner"}));
    const auto& effects = AudioManager::Instance->Get()->Effects();
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(effects[0]->clip, AudioManager::Instance->Get()->buttonClickAudio.audioclip);
    EXPECT_EQ(effects[1]->clip, AudioManager::Instance->Get()->openSettingsAudio.audioclip);
}

TEST_F(GameManagerTest, DuringTheEndOfGameCelebrationSettingsAndResetDoNothing) {
    app.Scenes().LoadNow("Word_Search");
    app.Step();
    // Set by hand in place of a finished board. The empty effects list shows that the buttons do
    // not even click, and the unchanged load count that the reset was ignored.
    SoupGenerator::endGame = true;
    Press("SettingsButton");
    Press("ResetButton");
    app.Step();
    EXPECT_FALSE(Shown("SettingsWindow"));
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(AudioManager::Instance->Get()->Effects().empty());
}

// The first visit changes nothing, so closing must not reload. In the second, two language steps
// lead from EN to FR and closing reloads once, not once per step. The flag must be cleared
// afterwards, or the next plain closing would reload again.
TEST_F(GameManagerTest, ClosingTheSettingsReloadsThePuzzleOnlyAfterALanguageStep) {
    app.Scenes().LoadNow("Word_Search");
    app.Step();
    Press("SettingsButton");
    Press("CloseSettings");
    app.Step();
    EXPECT_FALSE(Shown("SettingsWindow"));
    EXPECT_EQ(loads, 1);

    Press("SettingsButton");
    Press("LanguageNext");
    Press("LanguageNext");
    Press("CloseSettings");
    app.Step();
    app.Step();
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(Manager().language_, LanguageCode::FR);
    EXPECT_FALSE(Manager().languageChange);
    EXPECT_EQ(Text("NewGameLabel"), "Nouvelle partie");
}

// A language step is pending when the reset comes, so both the closing settings and the reset have
// cause to reload. The count must be 2, the first load and one more, not 3.
TEST_F(GameManagerTest, ResetClosesTheSettingsAndRebuildsThePuzzleOnce) {
    app.Scenes().LoadNow("Word_Search");
    app.Step();
    Press("SettingsButton");
    Press("LanguageNext");
    GameManager::Instance->Get()->ResetButton();
    app.Step();
    EXPECT_EQ(loads, 2);
    EXPECT_FALSE(Shown("SettingsWindow"));
    EXPECT_EQ(lastLoaded, "Word_Search");
}

TEST_F(GameManagerTest, TheRateWindowOpensTheStoreAndClosesWithItsAnimation) {
    app.Scenes().LoadNow("Word_Search");
    Manager().ShowRateWindow();
    EXPECT_TRUE(Shown("RateWindow"));
    EXPECT_EQ(app.Prefs().GetInt("rate_shown"), 1);

    Press("RateYes");
    EXPECT_TRUE(app.OpenedLinks().empty()) << "a grown-up opens the store";
    // The link opens only once the gate is passed, and the window stays open behind it.
    ASSERT_TRUE(shelltest::PassGate());
    EXPECT_EQ(app.OpenedLinks(), std::vector<std::string>{"market://details?id=com.plimora.sopa"});
    EXPECT_TRUE(Shown("RateWindow"));

    Press("RateNo");
    auto* animator = engine::Find("RateWindow")->GetComponent<engine::Animator>();
    EXPECT_EQ(animator->Count("close"), 1);
    EXPECT_EQ(AudioManager::Instance->Get()->Effects().size(), 3u);  // yes, then no's two clicks
    // The window is still shown 0.15 s after the press and hidden at 0.25 s, so it is switched off
    // only after its closing animation has had time to play.
    app.RunFor(0.15);
    EXPECT_TRUE(Shown("RateWindow"));
    app.RunFor(0.1);
    EXPECT_FALSE(Shown("RateWindow"));
}

}  // namespace
