#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/puzzle/SoupGenerator.h"
#include "scenes/GameScenes.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

std::string PathOf(const engine::Object& object) {
    std::string path = object.Name();
    for (const engine::Object* o = object.Parent(); o; o = o->Parent()) path = o->Name() + "/" + path;
    return path;
}

// The space between two rectangles, or a negative figure when they overlap.
float Gap(const engine::Rect& a, const engine::Rect& b) {
    const float dx = std::max(b.x - (a.x + a.width), a.x - (b.x + b.width));
    const float dy = std::max(b.y - (a.y + a.height), a.y - (b.y + b.height));
    return std::max(dx, dy);
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// Buttons side by side in one parent, shown or not (the windows open later, the privacy
// button shows once it is allowed): a finger that aims at one must not hit the other, so
// none of them touches or overlaps its neighbour. A button that covers another whole is a
// layer over it (a full-screen ad over the banner), not a neighbour.
class ButtonSpacingTest : public ::testing::Test {
protected:
    ButtonSpacingTest() : app(shelltest::Options(), std::make_unique<engine::HeadlessPlatform>()) {
        scenes::RegisterAll(app, {});
    }

    void Walk(const engine::Object& object, int& pairs) {
        std::vector<const engine::Object*> buttons;
        for (std::size_t i = 0; i < object.ChildCount(); ++i)
            if (object.Child(i)->GetComponent<engine::Button>()) buttons.push_back(object.Child(i));
        for (std::size_t i = 0; i < buttons.size(); ++i)
            for (std::size_t j = i + 1; j < buttons.size(); ++j) {
                const engine::Rect a = buttons[i]->WorldRect(), b = buttons[j]->WorldRect();
                if (Inside(a, b) || Inside(b, a)) continue;
                EXPECT_GE(Gap(a, b), kMargin) << PathOf(*buttons[i]) << " and " << buttons[j]->Name();
                ++pairs;
            }
        for (std::size_t i = 0; i < object.ChildCount(); ++i) Walk(*object.Child(i), pairs);
    }

    int CheckEveryScene() {
        int pairs = 0;
        for (engine::Scene* scene : app.GetWorld().Scenes())
            for (std::size_t i = 0; i < scene->RootCount(); ++i) Walk(*scene->Root(i), pairs);
        return pairs;
    }

    static constexpr float kMargin = 8;  // screen pixels of the 1080-wide test screen
    engine::App app;
};

TEST_F(ButtonSpacingTest, NoButtonTouchesItsNeighbour) {
    app.Scenes().LoadNow("Splash");
    app.Step();
    EXPECT_GT(CheckEveryScene(), 5) << "the windows of the persistent managers";

    const bool intro = SoupGenerator::displaySplash;
    SoupGenerator::displaySplash = false;
    app.RunFor(3);
    SoupGenerator::displaySplash = intro;
    ASSERT_EQ(app.Scenes().ActiveName(), "Word_Search");
    app.RunFor(2);
    EXPECT_GT(CheckEveryScene(), 10) << "the puzzle's buttons and the windows";
}

}  // namespace
