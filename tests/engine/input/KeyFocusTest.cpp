// The keyboard's focus ring: buttons and key handlers in reading order, Enter and Space on a
// button, keys for a key handler, and a stop that a window covers losing the focus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/input/KeyHandler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/engine/TestApp.h"

namespace enginetest {
namespace {

using engine::Object;

// Notes the keys it hears and its focus as "keys: KEY" and "focus on|off".
class KeyListener final : public engine::Behaviour, public engine::KeyHandler {
public:
    explicit KeyListener(Journal& journal) : journal_(journal) {}
    // Returns true for whatever key arrives, so this listener claims arrows and Enter alike.
    bool OnKey(const std::string& key) override {
        journal_.push_back("keys: " + key);
        return true;
    }
    void OnFocusChanged(bool focused) override { journal_.push_back(focused ? "focus on" : "focus off"); }

private:
    // A reference to the fixture's journal, which outlives this component because the fixture
    // declares it before the app.
    Journal& journal_;
};

class KeyFocusTest : public EngineTest {
protected:
    // Two buttons on a row at the top (Right placed first), a key handler below them, a
    // button at the bottom, and a hidden window whose shade covers everything.
    void SetUp() override {
        Load([this](engine::Scene& s) {
            Object* root = s.CreateRoot("Root");
            root->rect.Fill();
            // Right is added first but stands at x 300, with Left at x -300, so a walk in order of
            // creation would visit Right before Left and fail the Tab test.
            AddButton(*root, "Right", {300, 800});
            AddButton(*root, "Left", {-300, 806});
            Object* board = root->CreateChild("Board");
            board->rect.Place({0.5f, 0.5f}, {400, 400}, {0, 0});
            board->AddComponent<KeyListener>(journal);
            // The board has no image of its own; this cell covers it with one. The cell is not a
            // stop itself, as Tab goes from Board straight to Bottom.
            Object* cell = board->CreateChild("Cell");
            cell->rect.Fill();
            cell->AddComponent<engine::Image>();
            AddButton(*root, "Bottom", {0, -800});
            window = s.CreateRoot("Window");
            window->rect.Fill();
            window->AddComponent<engine::Image>();
            AddButton(*window, "Answer", {0, 0});
            // Inactive from the start, so Answer is no stop and the shade covers nothing until a
            // test activates the window.
            window->SetActive(false);
        });
    }
    void AddButton(Object& parent, const char* name, engine::Vec2 at) {
        Object* o = parent.CreateChild(name);
        o->rect.Place({0.5f, 0.5f}, {200, 150}, at);
        o->AddComponent<engine::Image>();
        // The handler keeps the name as a bare pointer, so callers must pass text that outlives
        // the button, such as the string literals used here.
        o->AddComponent<engine::Button>()->onClick.Subscribe(
            o, [this, name] { journal.push_back(std::string("pressed ") + name); });
    }
    Object* window = nullptr;
    std::string Focused() {
        const Object* o = app.Input().Focused();
        return o ? o->Name() : "none";
    }
};

TEST_F(KeyFocusTest, TabWalksTheStopsInReadingOrderBothWays) {
    // Four stops and five presses: the fifth Tab wraps from Bottom to Left. Shift+Tab then wraps
    // the other way, from Left to Bottom.
    std::vector<std::string> order;
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(app.Input().Key("Tab"));
        order.push_back(Focused());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Left", "Right", "Board", "Bottom", "Left"}));
    app.Input().Key("Shift+Tab");
    EXPECT_EQ(Focused(), "Bottom");
    app.Input().Key("Shift+Tab");
    EXPECT_EQ(Focused(), "Board");
    // Only Board writes its focus here: on at the third Tab, off at the fourth, on again at the
    // second Shift+Tab. The buttons journal presses alone.
    EXPECT_EQ(journal, (Journal{"focus on", "focus off", "focus on"}));
}

TEST_F(KeyFocusTest, EnterAndSpacePressAButtonAndAKeyHandlerHearsTheRest) {
    app.Input().Key("Tab");
    EXPECT_TRUE(app.Input().Key("Enter"));
    EXPECT_TRUE(app.Input().Key("Space"));
    EXPECT_FALSE(app.Input().Key("Up")) << "a button has no use for arrows";
    // Two more Tabs go from Left past Right to Board, where Enter arrives as an ordinary key and
    // presses nothing.
    app.Input().Key("Tab");
    app.Input().Key("Tab");
    app.Input().Key("Up");
    app.Input().Key("Enter");
    EXPECT_EQ(journal, (Journal{"pressed Left", "pressed Left", "focus on", "keys: Up", "keys: Enter"}));
}

TEST_F(KeyFocusTest, AnArrowWithNothingFocusedGoesToTheKeyHandler) {
    EXPECT_TRUE(app.Input().Key("Down"));
    EXPECT_EQ(Focused(), "Board");
    // The arrow that brings the focus is used up by doing so: no "keys: Down" follows.
    EXPECT_EQ(journal, (Journal{"focus on"}));
}

TEST_F(KeyFocusTest, AWindowOverTheFocusTakesItAwayAndOpensWithNothingFocused) {
    app.Input().Key("Tab");
    app.Input().Key("Tab");
    app.Input().Key("Tab");
    ASSERT_EQ(Focused(), "Board");
    // No frame is stepped between this and the next check, so the focus must already read as none
    // right after the window becomes active.
    window->SetActive(true);
    EXPECT_EQ(Focused(), "none") << "covered by the window's shade";
    EXPECT_FALSE(app.Input().Key("Enter")) << "no answer is given by a key meant for the board";
    // The Enter above left no trace, neither "keys: Enter" from the board nor "pressed Answer"
    // from the window.
    EXPECT_EQ(journal, (Journal{"focus on", "focus off"}));
    app.Input().Key("Tab");
    EXPECT_EQ(Focused(), "Answer") << "only the window's buttons are stops";
    // With Answer as the only stop, the ring wraps back onto it.
    app.Input().Key("Tab");
    EXPECT_EQ(Focused(), "Answer");
}

}  // namespace
}  // namespace enginetest
