#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/puzzle/ColorController.h"
#include "game/puzzle/DifficultyLevelButton.h"
#include "game/puzzle/Drag.h"
#include "game/puzzle/SoupGenerator.h"
#include "game/puzzle/WordController.h"
#include "scenes/GameScenes.h"
#include "scenes/Style.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using engine::Color;

double Linear(float channel) {
    const double c = std::clamp(static_cast<double>(channel), 0.0, 1.0);
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Luminance(Color c) { return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b); }
double Contrast(Color a, Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
Color Over(Color top, Color below) {
    const auto mix = [&](float t, float b) { return t * top.a + b * (1 - top.a); };
    return {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), 1};
}
std::string Rgb(Color c) {
    std::ostringstream out;
    out << "rgb(" << std::lround(c.r * 255) << ", " << std::lround(c.g * 255) << ", " << std::lround(c.b * 255) << ")";
    return out.str();
}
bool Contains(const engine::Rect& r, engine::Vec2 p) {
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}
std::string ObjectPath(const engine::Object& object) {
    std::string path = object.Name();
    for (const engine::Object* o = object.Parent(); o; o = o->Parent()) path = o->Name() + "/" + path;
    return path;
}

// Every label of every loaded scene, shown or not (the windows open later), against the
// colours drawn behind it: the filled shapes of its object and its ancestors that cover its
// centre, composed from the nearest opaque one up. A board-size button is checked in both
// its chosen and its other colour.
class ContrastTest : public ::testing::Test {
protected:
    ContrastTest() : app(shelltest::Options(), std::make_unique<engine::HeadlessPlatform>()) {
        scenes::RegisterAll(app, {});
    }

    // The colours a label may be drawn on.
    static std::vector<Color> Behind(const engine::Object& labelObject) {
        const engine::Rect box = labelObject.WorldRect();
        const engine::Vec2 centre{box.x + box.width / 2, box.y + box.height / 2};
        std::vector<std::vector<Color>> layers;  // nearest first, each with its possible colours
        bool opaque = false;
        for (const engine::Object* o = &labelObject; o && !opaque; o = o->Parent()) {
            const auto* image = o->GetComponent<engine::Image>();
            if (!image || !image->IsEnabled() || image->color.a <= 0 || !Contains(o->WorldRect(), centre)) continue;
            std::vector<Color> colours{image->color};
            if (const auto* choice = o->GetComponent<DifficultyLevelButton>())
                colours = {choice->normalColor, choice->selectedColor};
            opaque = image->color.a >= 0.999f;
            layers.push_back(colours);
        }
        std::vector<Color> result{scenes::style::kBackground};
        for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
            std::vector<Color> next;
            for (Color below : result)
                for (Color top : *layer) next.push_back(Over(top, below));
            result = next;
        }
        return result;
    }

    void Walk(const engine::Object& object, int& checked) {
        if (const auto* label = object.GetComponent<engine::TextLabelBase>()) {
            // Large text (bold from 56 canvas units, else from 72) needs 3:1, the rest 4.5:1.
            const bool large = label->fontSize >= 72 || (label->bold && label->fontSize >= 56);
            const double needed = large ? 3.0 : 4.5;
            for (Color behind : Behind(object)) {
                const Color ink = Over(label->color, behind);
                EXPECT_GE(Contrast(ink, behind), needed)
                    << ObjectPath(object) << " '" << label->Text() << "': " << Rgb(ink) << " on " << Rgb(behind);
            }
            ++checked;
        }
        for (std::size_t i = 0; i < object.ChildCount(); ++i) Walk(*object.Child(i), checked);
    }

    int CheckEveryScene() {
        int checked = 0;
        for (engine::Scene* scene : app.GetWorld().Scenes())
            for (std::size_t i = 0; i < scene->RootCount(); ++i) Walk(*scene->Root(i), checked);
        return checked;
    }

    engine::App app;
};

TEST_F(ContrastTest, EveryLabelStandsOutFromWhatIsDrawnBehindIt) {
    app.Scenes().LoadNow("Splash");
    app.Step();
    EXPECT_GT(CheckEveryScene(), 5) << "the splash and the windows";

    // Past the first-game intro, whose overlay stays in the tree and is checked all the same.
    const bool intro = SoupGenerator::displaySplash;
    SoupGenerator::displaySplash = false;
    app.RunFor(3);
    SoupGenerator::displaySplash = intro;
    ASSERT_EQ(app.Scenes().ActiveName(), "Word_Search");
    app.RunFor(2);
    // One word found, so a faded entry is among the labels.
    WordController* words = engine::Find("WordSearch")->GetComponent<WordController>();
    ASSERT_FALSE(words->words.empty());
    ASSERT_TRUE(words->CheckWord(words->words.front().wordText));
    EXPECT_GT(CheckEveryScene(), 80) << "the puzzle with its letters, words, celebration and windows";
}

// The letters of the board under the lines of found words (and of words crossing there):
// drawn after the lines, so the ink lies on the line's colour over the cell, for every colour
// of the cycle and every pair of them crossing.
TEST_F(ContrastTest, LettersReadOverTheLinesOfEveryColourAndTwoCrossing) {
    app.Scenes().LoadNow("Splash");
    app.Step();
    const bool intro = SoupGenerator::displaySplash;
    SoupGenerator::displaySplash = false;
    app.RunFor(3);
    SoupGenerator::displaySplash = intro;
    ASSERT_EQ(app.Scenes().ActiveName(), "Word_Search");
    app.RunFor(2);
    WordController* words = engine::Find("WordSearch")->GetComponent<WordController>();
    SoupGenerator* board = engine::Find("WordSearch")->GetComponent<SoupGenerator>();
    ASSERT_FALSE(words->words.empty());
    // Two found words give lines on the board.
    for (int i = 0; i < 2; ++i) {
        const Word& word = words->words[static_cast<std::size_t>(i)];
        const engine::Vec2 from =
            app.CanvasToScreen({word.Letters.front()->WorldPosition().x, word.Letters.front()->WorldPosition().y});
        const engine::Vec2 to =
            app.CanvasToScreen({word.Letters.back()->WorldPosition().x, word.Letters.back()->WorldPosition().y});
        app.Input().PointerDown(from);
        app.Step();
        for (int k = 1; k <= 12; ++k) {
            const float t = static_cast<float>(k) / 12;
            app.Input().PointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            app.Step();
        }
        app.Input().PointerUp(to);
        app.Step();
    }
    ASSERT_EQ(SoupGenerator::wordsFound.Get(), 2);

    // Drawn in this order: every line before every letter.
    const std::vector<engine::Object*> order = app.GetWorld().DrawOrder();
    std::size_t lastLine = 0, firstLetter = order.size();
    engine::Object* lines = engine::Find("Lines");
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i]->Parent() == lines) lastLine = i;
        if (order[i]->Name() == "Text" && order[i]->Parent()->GetComponent<Drag>())
            firstLetter = std::min(firstLetter, i);
    }
    ASSERT_LT(firstLetter, order.size());
    EXPECT_LT(lastLine, firstLetter) << "a letter is drawn under a line";

    const engine::Object* cell = board->soup[0][0].Get();
    const Color cellColour = cell->GetComponent<engine::Image>()->color;
    const Color ink = cell->FindChild("Text")->GetComponent<engine::TextLabel>()->color;
    // The hint's mark lies under its letter too.
    const Color glow = Over(cell->FindChild("HintMark")->GetComponent<engine::Image>()->color, cellColour);
    EXPECT_GE(Contrast(ink, glow), 4.5) << Rgb(ink) << " on the hint's " << Rgb(glow);
    const std::vector<Color>& cycle = ColorController::Instance->Get()->colors;
    ASSERT_GE(cycle.size(), 2u);
    for (Color first : cycle) {
        const Color one = Over(first, cellColour);
        EXPECT_GE(Contrast(ink, one), 4.5) << Rgb(ink) << " on " << Rgb(one);
        for (Color second : cycle) {
            const Color two = Over(second, one);
            EXPECT_GE(Contrast(ink, two), 4.5) << Rgb(ink) << " on " << Rgb(two);
        }
    }
}

}  // namespace
