// The colour cycle of the selection lines.
#include <gtest/gtest.h>

#include <set>

#include "engine/services/Log.h"
#include "game/puzzle/ColorController.h"
#include "tests/engine/TestApp.h"

namespace {

// Five different colours, so a repeated one makes the set of used colours smaller than the
// palette.
const std::vector<engine::Color> kPalette{engine::Color::Rgb255(255, 0, 0), engine::Color::Rgb255(0, 255, 0),
                                          engine::Color::Rgb255(0, 0, 255), engine::Color::Rgb255(255, 255, 0),
                                          engine::Color::Rgb255(0, 255, 255)};

class ColorControllerTest : public enginetest::EngineTest {
protected:
    ColorControllerTest() {
        Load([this](engine::Scene& scene) {
            colors = scene.CreateRoot("ColorController")->AddComponent<ColorController>();
            colors->colors = kPalette;
        });
    }
    ColorController* colors = nullptr;
};

// Reads a colour and moves on, five times a cycle. The colour read last is kPalette[0], and the
// step after it returns actualIndex to 0, where a different colour waits. So actualIndex is a
// place in the cycle, not an index into the palette.
TEST_F(ColorControllerTest, EveryCycleUsesEachColourOnceEndingWithTheFirst) {
    // Several cycles in a row also cover the step from the end of one into the start of the next.
    for (int cycle = 0; cycle < 6; ++cycle) {
        std::set<std::vector<float>> used;
        engine::Color last;
        for (std::size_t k = 0; k < kPalette.size(); ++k) {
            last = colors->GetActualColor();
            // The components go in as a vector because std::set needs an ordering.
            used.insert({last.r, last.g, last.b});
            colors->SetNextColor();
        }
        EXPECT_EQ(used.size(), kPalette.size()) << "cycle " << cycle;
        EXPECT_EQ(last, kPalette[0]) << "cycle " << cycle;
        EXPECT_EQ(colors->actualIndex, 0);
    }
}

TEST_F(ColorControllerTest, ASecondControllerIsDiscardedAndTheCycleRunsOn) {
    // Moved on by one first, so an index of 1 at the end tells the running cycle from one started
    // afresh.
    colors->SetNextColor();
    auto* second = app.Scenes().Active()->CreateRoot("ColorController")->AddComponent<ColorController>();
    second->colors = kPalette;
    app.Step();
    EXPECT_EQ(ColorController::Instance->Get(), colors);
    EXPECT_EQ(colors->actualIndex, 1);
    EXPECT_EQ(ColorController::CurrentColor(), colors->GetActualColor());
}

// Uses its own app, because the message is written while the controller is being added and the
// capture must already be listening.
TEST(ColorControllerEmptyTest, AnEmptyPaletteDrawsWhiteAndSaysSo) {
    engine::App app(enginetest::TestOptions(), std::make_unique<engine::HeadlessPlatform>());
    app.Scenes().Register("Test", [](engine::Scene&) {});
    app.Scenes().LoadNow("Test");
    engine::LogCapture log;
    auto* colors = app.Scenes().Active()->CreateRoot("ColorController")->AddComponent<ColorController>();
    EXPECT_TRUE(log.Contains("The colour cycle has no colours; lines are drawn white"));
    EXPECT_EQ(colors->GetActualColor(), engine::Color::White());
    // Stepping through zero colours has to be harmless too, with no index taken from the empty
    // list.
    colors->SetNextColor();
    EXPECT_EQ(colors->GetActualColor(), engine::Color::White());
}

}  // namespace
