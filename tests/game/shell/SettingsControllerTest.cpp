#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "game/shell/AudioManager.h"
#include "game/shell/LanguageStep.h"
#include "game/shell/SettingsController.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using Texts::LanguageCode;

TEST(LanguageStepTest, ArrowsWalkTheOfferedLanguagesAndWrapAtBothEnds) {
    using L = LanguageCode;
    // The order matters, since a step moves by position: FR is at 2, so +1 runs past the end to 0
    // (EN), and EN at 0 with -1 wraps to 2 (FR).
    const std::vector<L> three = {L::EN, L::ES, L::FR};
    struct Case {
        std::vector<L> offered;
        L current;
        int dir;
        L expected;
    };
    // DE is missing and counts as position 0, so +1 gives position 1 (ES) and -1 wraps to position
    // 2 (FR). In the list with EN at 0 and 2, counting from 2 gives IT, where counting from 0
    // would give ES. An empty list returns the current language unchanged, and a list of one wraps
    // onto itself.
    const Case cases[] = {
        {three, L::FR, +1, L::EN},
        {three, L::FR, -1, L::ES},
        {three, L::EN, -1, L::FR},
        {three, L::EN, +1, L::ES},
        {three, L::DE, +1, L::ES},  // not offered: counted from position 0
        {three, L::DE, -1, L::FR},
        {{L::EN, L::ES, L::EN, L::IT}, L::EN, +1, L::IT},  // the last position holding it counts
        {{}, L::RU, +1, L::RU},
        {{L::PO}, L::PO, -1, L::PO},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shell::StepLanguage(c.offered, c.current, c.dir), c.expected)
            << Texts::LanguageCodeName(c.current) << " " << c.dir;
}

class SettingsControllerTest : public shelltest::ShellTest {
protected:
    // The base class builds the App in its constructor, so the version must already be in the
    // options passed up. The helper is static because no member of this class exists yet at that
    // point.
    SettingsControllerTest() : ShellTest(WithVersion()) {}
    static engine::AppOptions WithVersion() {
        engine::AppOptions options = shelltest::Options();
        options.device.appVersion = "1.4.2";
        return options;
    }
    // An ASSERT in a helper leaves only the helper, and the calling test runs on. If the button
    // cannot be pressed, the caller's own expectations fail as well.
    void Open() {
        app.Scenes().LoadNow("Word_Search");
        app.Step();
        ASSERT_TRUE(Press("SettingsButton"));
    }
};

TEST_F(SettingsControllerTest, TheWindowShowsTheVersionAndTheSoundMarker) {
    Open();
    // The options hold the bare "1.4.2"; the "v " in front is added on the way to the label.
    EXPECT_EQ(Text("Version"), "v 1.4.2");
    EXPECT_TRUE(Shown("SoundOn"));
    EXPECT_FALSE(Shown("SoundOff"));
    EXPECT_EQ(Text("Title"), "Settings");
}

TEST_F(SettingsControllerTest, TheSoundButtonFlipsTheSwitchTheMarkersAndThePreference) {
    Open();
    AudioManager& audio = *AudioManager::Instance->Get();
    // Counted after the window is open, so that effects listed earlier do not disturb the check
    // for exactly one more.
    const std::size_t before = audio.Effects().size();
    Press("SoundButton");
    EXPECT_FALSE(audio.GetVolume());
    EXPECT_TRUE(Shown("SoundOff"));
    EXPECT_FALSE(Shown("SoundOn"));
    // The fallback of -1 tells a stored 0 from a preference that was never written.
    EXPECT_EQ(app.Prefs().GetInt("audio_on_off", -1), 0);
    ASSERT_EQ(audio.Effects().size(), before + 1);
    EXPECT_FLOAT_EQ(audio.Effects().back()->Volume(), 0.0f);  // the click of turning sound off is silent

    Press("SoundButton");
    EXPECT_TRUE(audio.GetVolume());
    EXPECT_TRUE(Shown("SoundOn"));
    EXPECT_FALSE(Shown("SoundOff"));
    EXPECT_EQ(app.Prefs().GetInt("audio_on_off", -1), 1);
    // The click has the volume of the new state in both directions: 0 after switching off, 1 after
    // switching on.
    EXPECT_FLOAT_EQ(audio.Effects().back()->Volume(), 1.0f);
}

TEST_F(SettingsControllerTest, TheArrowsStepThroughAllElevenLanguagesAndLabelsFollowAtOnce) {
    Open();
    EXPECT_EQ(Text("LanguageName"), "English");
    // English is the first language and Ukrainian the last of the eleven, so one step back from
    // the start wraps to the end.
    Press("LanguagePrevious");
    // The language, the preference and the change flag are checked before the next frame, so the
    // press itself must set them. The labels are read after a Step.
    EXPECT_EQ(Manager().language_, LanguageCode::UK);
    EXPECT_EQ(app.Prefs().GetString("language"), "UK");
    EXPECT_TRUE(Manager().languageChange);
    app.Step();
    EXPECT_EQ(Text("LanguageName"), "Українська");
    EXPECT_EQ(Text("Title"), "Налаштування");
    EXPECT_EQ(Text("NewGameLabel"), "Нова гра");  // before any reload
    // The fixture counts scene loads and Open made the single one, so the new texts arrived
    // without loading the scene again.
    EXPECT_EQ(loads, 1);

    // Two steps forward cross the wrap the other way: UK to EN, then EN to ES.
    Press("LanguageNext");
    Press("LanguageNext");
    app.Step();
    EXPECT_EQ(Text("LanguageName"), "Español");
}

TEST_F(SettingsControllerTest, TheTimedCloseWaitsATenthOfASecond) {
    Open();
    engine::Find("SettingsWindow")->GetComponent<SettingsController>()->CerrarSettingsWithTime();
    // 0.08 s is short of the tenth and the window still shows; another 0.04 s makes 0.12 s, which
    // is past it. The margins on both sides leave room for whole frames.
    app.RunFor(0.08);
    EXPECT_TRUE(Shown("SettingsWindow"));
    app.RunFor(0.04);
    EXPECT_FALSE(Shown("SettingsWindow"));
}

TEST(SettingsLanguageRestartTest, TheChosenLanguageSurvivesARestartOnceTheStoreIsSaved) {
    // The process id keeps test processes running side by side from sharing one store.
    const std::string file = ::testing::TempDir() + "settings-restart-" + std::to_string(::getpid()) + ".sqlite";
    // A file left behind under the same name would bring its own stored language into the first
    // start. The result is ignored, as usually there is nothing to remove.
    std::remove(file.c_str());
    {
        engine::App app(shelltest::Options("English", file), std::make_unique<engine::HeadlessPlatform>());
        shelltest::RegisterScenes(app);
        app.Scenes().LoadNow("Word_Search");
        GameManager::Instance->Get()->ShowSettingsWindow();
        engine::Find("LanguageNext")->GetComponent<engine::Button>()->Press();
        app.Quit();
    }
    {
        // The system language is English again, so Spanish can come only from the stored choice,
        // not from the device.
        engine::App app(shelltest::Options("English", file), std::make_unique<engine::HeadlessPlatform>());
        shelltest::RegisterScenes(app);
        app.Scenes().LoadNow("Word_Search");
        EXPECT_EQ(GameManager::Instance->Get()->language_, LanguageCode::ES);
    }
    std::remove(file.c_str());
}

// The play switches: Calm (animations kept to fades) and Clock, each flipped by its button,
// stored at once and in force again at the next start; the device's request for less motion
// is Calm's default until the player chooses.
TEST(SettingsPlaySwitchesTest, CalmAndClockAreStoredAndRestoredAtTheNextStart) {
    const std::string file = ::testing::TempDir() + "settings-switches-" + std::to_string(::getpid()) + ".sqlite";
    std::remove(file.c_str());
    // This test has no fixture, as it needs several apps with different options, so it brings its
    // own check. A missing object counts as not shown.
    auto shown = [](const char* name) {
        const engine::Object* object = engine::Find(name);
        return object && object->ActiveInHierarchy();
    };
    {
        engine::AppOptions options = shelltest::Options("English", file);
        // Set before the App is built, because the options are moved into it.
        options.device.prefersReducedMotion = true;
        engine::App app(std::move(options), std::make_unique<engine::HeadlessPlatform>());
        shelltest::RegisterScenes(app);
        app.Scenes().LoadNow("Word_Search");
        GameManager::Instance->Get()->ShowSettingsWindow();
        EXPECT_TRUE(shown("CalmButtonOn")) << "calm by the device's default";
        EXPECT_TRUE(shown("ClockButtonOn"));
        engine::Find("CalmButton")->GetComponent<engine::Button>()->Press();
        EXPECT_TRUE(shown("CalmButtonOff"));
        EXPECT_FALSE(shown("CalmButtonOn"));
        EXPECT_FALSE(app.ReducedMotion()) << "in force at once";
        // The second press turns Calm on again by choice. That leaves 1 in the store for the next
        // block, where the device no longer asks for it.
        engine::Find("CalmButton")->GetComponent<engine::Button>()->Press();
        EXPECT_TRUE(app.ReducedMotion());
        engine::Find("ClockButton")->GetComponent<engine::Button>()->Press();
        EXPECT_TRUE(shown("ClockButtonOff"));
        EXPECT_EQ(app.Prefs().GetInt("sopa_calm", -1), 1);
        EXPECT_EQ(app.Prefs().GetInt("sopa_clock_shown", -1), 0);
    }
    {
        // No request for less motion this time: the stored choice holds.
        engine::App app(shelltest::Options("English", file), std::make_unique<engine::HeadlessPlatform>());
        shelltest::RegisterScenes(app);
        app.Scenes().LoadNow("Word_Search");
        GameManager::Instance->Get()->ShowSettingsWindow();
        EXPECT_TRUE(shown("CalmButtonOn"));
        EXPECT_TRUE(shown("ClockButtonOff"));
        // Leaves Calm stored as off, so that the last block can set the player's choice against a
        // device that asks for less motion.
        engine::Find("CalmButton")->GetComponent<engine::Button>()->Press();
    }
    {
        engine::AppOptions options = shelltest::Options("English", file);
        options.device.prefersReducedMotion = true;
        engine::App app(std::move(options), std::make_unique<engine::HeadlessPlatform>());
        shelltest::RegisterScenes(app);
        app.Scenes().LoadNow("Word_Search");
        GameManager::Instance->Get()->ShowSettingsWindow();
        EXPECT_TRUE(shown("CalmButtonOff")) << "the player's choice outranks the device's";
    }
    std::remove(file.c_str());
}

}  // namespace
