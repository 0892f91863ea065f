// Buttons, animator triggers and label measurement.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/Object.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "tests/engine/TestApp.h"

namespace enginetest {
namespace {

using engine::Object;
using engine::Scene;

class WidgetTest : public EngineTest {
protected:
    // Places two buttons apart from each other, so that a press on one can be released over the
    // other, and has each click write its object's name.
    void SetUp() override {
        Scene& scene = Load([](Scene& s) {
            for (const char* name : {"Play", "Quit"}) {
                Object* b = s.CreateRoot(name);
                b->AddComponent<engine::Image>();
                b->AddComponent<engine::Button>();
            }
        });
        play = scene.Root(0);
        quit = scene.Root(1);
        play->rect.Place({0.25f, 0.5f}, {200, 100});
        quit->rect.Place({0.75f, 0.5f}, {200, 100});
        for (Object* o : {play, quit}) {
            // `o` is captured by value because the loop variable is gone by the time a click
            // comes.
            o->GetComponent<engine::Button>()->onClick.Subscribe(this, [this, o] { clicks.push_back(o->Name()); });
        }
    }
    // A press and a release through the input path; with different objects it is a drag off the
    // first one. The move comes before the release so that the pointer is already over `up`.
    void Tap(Object* down, Object* up) {
        app.Input().PointerDown(ScreenCentre(*down));
        app.Input().PointerMove(ScreenCentre(*up));
        app.Input().PointerUp(ScreenCentre(*up));
    }

    Object* play = nullptr;
    Object* quit = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(WidgetTest, AButtonClicksOnPressAndReleaseOverItself) {
    Tap(play, play);
    Tap(play, quit);
    Tap(quit, play);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play"})) << "a press that ends elsewhere clicks nothing";
    app.Input().PointerUp(ScreenCentre(*quit));
    EXPECT_EQ(clicks.size(), 1u) << "a release without a press clicks nothing";

    // Moves the clock off 0, so that the press time checked below cannot match a value left from
    // the taps above.
    app.Step();
    Tap(quit, quit);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play", "Quit"}));
    EXPECT_DOUBLE_EQ(quit->GetComponent<engine::Button>()->LastPressTime(), app.Time().now);
}

TEST_F(WidgetTest, AClickKnowsWhenItsTouchBegan) {
    auto* button = play->GetComponent<engine::Button>();
    const double down = app.Time().now;
    app.Input().PointerDown(ScreenCentre(*play));
    app.RunFor(0.5);
    app.Input().PointerUp(ScreenCentre(*play));
    EXPECT_DOUBLE_EQ(button->PressBeganAt(), down);
    EXPECT_GT(button->LastPressTime(), down + 0.4);
    // A press that ended elsewhere leaves nothing behind for a press without a pointer.
    app.Input().PointerDown(ScreenCentre(*play));
    // No click comes of this. Press() below involves no pointer, so it must count as begun at the
    // call and not at this abandoned touch.
    app.Input().PointerUp(ScreenCentre(*quit));
    app.RunFor(0.5);
    ASSERT_TRUE(button->Press());
    EXPECT_DOUBLE_EQ(button->PressBeganAt(), app.Time().now);
}

TEST_F(WidgetTest, AButtonThatIsNotInteractableOrNotActiveDoesNotClick) {
    auto* button = play->GetComponent<engine::Button>();
    // One switch is off at a time and put back before the next, so each refusal has a single
    // cause; the last Press, with all of them on, gives the one click.
    button->interactable = false;
    Tap(play, play);
    EXPECT_FALSE(button->Press());
    button->interactable = true;
    button->SetEnabled(false);
    EXPECT_FALSE(button->Press());
    button->SetEnabled(true);
    play->SetActive(false);
    EXPECT_FALSE(button->Press());
    play->SetActive(true);
    EXPECT_TRUE(button->Press());
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
}

TEST_F(WidgetTest, TheAnimatorRecordsTriggersWithTheirGameTime) {
    auto* animator = play->AddComponent<engine::Animator>();
    EXPECT_EQ(animator->Last(), nullptr);
    animator->SetTrigger("spawn");
    app.Step(0.25, 0.25);
    animator->SetTrigger("pop");
    animator->SetTrigger("pop");
    // The repeated pop is kept as an entry of its own: one trigger at 0.0 s and two at 0.25 s.
    ASSERT_EQ(animator->Triggers().size(), 3u);
    EXPECT_EQ(animator->Triggers()[0].name, "spawn");
    EXPECT_DOUBLE_EQ(animator->Triggers()[0].time, 0.0);
    EXPECT_DOUBLE_EQ(animator->Triggers()[1].time, 0.25);
    EXPECT_EQ(animator->Last()->name, "pop");
    EXPECT_EQ(animator->Count("pop"), 2);
    EXPECT_EQ(animator->Count("hint"), 0);
}

TEST_F(WidgetTest, LabelsMeasureCodePointsWithTheHeadlessMetrics) {
    auto* label = play->AddComponent<engine::TextLabel>();
    label->fontSize = 40;
    label->SetText("ÑANDÚ");  // five letters, seven bytes
    // Letters times font size times 0.55, or 0.6 in bold: 5 * 40 * 0.55 = 110. Counting the seven
    // bytes would give 154.
    EXPECT_FLOAT_EQ(label->PreferredWidth(), 5 * 40 * 0.55f);
    label->bold = true;
    EXPECT_FLOAT_EQ(label->PreferredWidth(), 5 * 40 * 0.6f);
    const unsigned revision = label->Revision();
    label->SetText("");
    EXPECT_FLOAT_EQ(label->PreferredWidth(), 0);
    // Going to an empty text counts as a change too.
    EXPECT_GT(label->Revision(), revision);

    auto* rich = quit->AddComponent<engine::RichTextLabel>();
    rich->SetText("Hola");
    // No size is set here, so 48 is the label's default.
    EXPECT_FLOAT_EQ(rich->PreferredWidth(), 4 * 48 * 0.55f);
    EXPECT_EQ(quit->GetComponent<engine::TextLabelBase>(), rich);
}

}  // namespace
}  // namespace enginetest
