// Every control of every scene and window is big enough for a small finger: at least
// 115 x 115 canvas units (48 pixels in a 450 x 1000 window), the board's cells aside (their
// size is the board's). Spacing between neighbours is ButtonSpacingTest's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/puzzle/SoupGenerator.h"
#include "scenes/GameScenes.h"
#include "scenes/Style.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

std::string TargetPath(const engine::Object& object) {
    std::string path = object.Name();
    for (const engine::Object* o = object.Parent(); o; o = o->Parent()) path = o->Name() + "/" + path;
    return path;
}

class TargetSizeTest : public ::testing::Test {
protected:
    TargetSizeTest() : app(shelltest::Options(), std::make_unique<engine::HeadlessPlatform>()) {
        scenes::RegisterAll(app, {});
    }

    // Every button, shown or not (windows open later, the privacy button once it is allowed).
    void Walk(const engine::Object& object, std::vector<std::string>& seen) {
        if (object.GetComponent<engine::Button>()) {
            const engine::Rect r = object.WorldRect();
            EXPECT_GE(r.width, scenes::style::kMinTarget) << TargetPath(object);
            EXPECT_GE(r.height, scenes::style::kMinTarget) << TargetPath(object);
            seen.push_back(object.Name());
        }
        for (std::size_t i = 0; i < object.ChildCount(); ++i) Walk(*object.Child(i), seen);
    }
    std::vector<std::string> CheckEveryScene() {
        std::vector<std::string> seen;
        for (engine::Scene* scene : app.GetWorld().Scenes())
            for (std::size_t i = 0; i < scene->RootCount(); ++i) Walk(*scene->Root(i), seen);
        return seen;
    }
    static bool Has(const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    engine::App app;
};

TEST_F(TargetSizeTest, EveryControlOfEverySceneAndWindowIsBigEnough) {
    app.Scenes().LoadNow("Splash");
    app.Step();
    CheckEveryScene();

    const bool intro = SoupGenerator::displaySplash;
    SoupGenerator::displaySplash = false;
    app.RunFor(3);
    SoupGenerator::displaySplash = intro;
    ASSERT_EQ(app.Scenes().ActiveName(), "Word_Search");
    app.RunFor(2);
    const std::vector<std::string> seen = CheckEveryScene();
    for (const char* name :
         {"Size6x6", "Size15x15", "ResetButton", "ClueButton", "SettingsButton", "SoundButton", "CalmButton",
          "ClockButton", "LanguageNext", "PrivacyButton", "RateYes", "NeverButton", "AdClose"})
        EXPECT_TRUE(Has(seen, name)) << name << " is among the controls measured";
}

}  // namespace
