// The ads debugger's panel: tagged lines as coloured rows, newest at the bottom, scrolling,
// and the named objects and buttons that the runner and the desktop check rely on.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/ads/AdsManager.h"
#include "game/ads/tools/AdsDebugger.h"
#include "scenes/AdsDebuggerPanel.h"
#include "scenes/AdsDebuggerView.h"
#include "scenes/ColorTags.h"
#include "tests/engine/TestApp.h"

namespace {

using engine::Color;
using scenes::ColoredRun;
using scenes::ParseColorTags;

const Color kWhite = Color::White();

TEST(ColorTagsTest, TagsAreReadNotShown) {
    struct Case {
        std::string line;
        std::vector<ColoredRun> runs;
    };
    const Color yellow = *scenes::ParseTagColor("yellow");
    const Color cyan = Color::Rgb255(0, 255, 255);
    // Tags nest, and a closing tag returns to the colour around it: the third line goes from cyan
    // to red, back to cyan, then to the base white. Eight digits include the alpha, so 80 in
    // hexadecimal becomes 128. Five digits are no colour, so that tag stays in the text.
    const Case cases[] = {
        {"plain", {{"plain", kWhite}}},
        {"<color=white>[01:02:05] </color><color=yellow>Loaded</color>", {{"[01:02:05] ", kWhite}, {"Loaded", yellow}}},
        {"<color=#00FFFF>a<color=#FF000080>b</color>c</color>d",
         {{"a", cyan}, {"b", Color::Rgb255(255, 0, 0, 128)}, {"c", cyan}, {"d", kWhite}}},
        // What cannot be read stays as written.
        {"<color=nope>x</color>", {{"<color=nope>x</color>", kWhite}}},
        {"a < b", {{"a < b", kWhite}}},
        {"<color=#12345>x", {{"<color=#12345>x", kWhite}}},
        {"<color=\"#00FFFF\">q", {{"q", cyan}}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseColorTags(c.line, kWhite), c.runs) << c.line;
}

class AdsDebuggerPanelTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        // Registration comes before the load, because the scene builder fetches the panel's
        // template by name.
        scenes::RegisterAdsDebugger(app);
        Load([this](engine::Scene&) {
            root = engine::Instantiate(*app.Templates().Get("AdsManagerDebugger"), nullptr);
        });
        // One frame runs before the components are fetched, so the tests start with a panel that
        // has been updated once.
        app.Step();
        debugger = root->GetComponent<Vantorel::AdsDebugger>();
        view = root->FindDescendant("ScrollStrip")->GetComponent<scenes::AdsDebuggerView>();
    }
    // The texts of the drawn rows, bottom row first, each row's runs joined.
    std::vector<std::string> Rows() {
        // A step comes first so that lines printed since the last frame are laid out into rows.
        app.Step();
        std::vector<std::string> rows;
        engine::Object* lines = root->FindDescendant("Lines");
        for (std::size_t r = 0; r < lines->ChildCount(); ++r) {
            std::string text;
            // A row has one label per coloured run, so its text is the labels joined in order.
            for (std::size_t k = 0; k < lines->Child(r)->ChildCount(); ++k)
                text += lines->Child(r)->Child(k)->GetComponent<engine::TextLabel>()->Text();
            // Row objects without text are left out, so the result counts drawn lines and not the
            // objects that hold them.
            if (!text.empty()) rows.push_back(text);
        }
        return rows;
    }
    engine::Object* root = nullptr;
    Vantorel::AdsDebugger* debugger = nullptr;
    scenes::AdsDebuggerView* view = nullptr;
};

TEST_F(AdsDebuggerPanelTest, TheRunnersNamesAreThere) {
    EXPECT_EQ(root->Name(), "AdsManagerDebugger");
    ASSERT_NE(root->FindDescendant("DebugText"), nullptr);
    // The text object must exist under this name, but it is fully transparent; the visible lines
    // are the coloured rows.
    EXPECT_EQ(root->FindDescendant("DebugText")->GetComponent<engine::TextLabelBase>()->color.a, 0);
    for (const char* name : {"ForceLowMemoryButton", "ANRButton", "ShowBannerButton", "HideBannerButton",
                             "DestroyBannerButton", "ClearDebugButton"}) {
        engine::Object* button = root->FindDescendant(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_NE(button->GetComponent<engine::Button>(), nullptr) << name;
    }
    // The debugger's own reference must point at the very button found by name, not at another one
    // like it.
    EXPECT_EQ(debugger->ANRButton.Get(), root->FindDescendant("ANRButton")->GetComponent<engine::Button>());
    // The panel was created while the test scene was loading, yet it belongs to the persistent
    // scene.
    EXPECT_EQ(root->GetScene(), &app.Scenes().Persistent());
}

TEST_F(AdsDebuggerPanelTest, NewestLineAtTheBottomInItsColour) {
    // Passing false shows the line just as given, with no time added; the time here is part of the
    // text.
    debugger->DebugPrint("<color=white>[00:00:01] </color><color=yellow>second</color>", false);
    const auto rows = Rows();
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0], "[00:00:01] second");
    // This line was there before the test printed anything, so the new one has pushed it up a row.
    EXPECT_EQ(rows[1], "Sopa 1.0.0");
    engine::Object* bottom = root->FindDescendant("Lines")->Child(0);
    // Child 0 of the row is the white time and child 1 the yellow word, one label for each run.
    EXPECT_EQ(bottom->Child(1)->GetComponent<engine::TextLabel>()->color, *scenes::ParseTagColor("yellow"));
}

TEST_F(AdsDebuggerPanelTest, ScrollingShowsOlderLinesAndNewLinesDoNotPullTheViewBack) {
    debugger->ClearDebug();
    for (int i = 0; i < 40; ++i) debugger->DebugPrint("line " + std::to_string(i), false);
    EXPECT_EQ(Rows().front(), "line 39");
    view->Scroll(10);
    EXPECT_EQ(Rows().front(), "line 29");
    view->Scroll(1000);  // no further than the oldest line
    EXPECT_EQ(Rows().front(), "line 0");
    // Scrolling back stops at the newest line in the same way, however large the amount.
    view->Scroll(-1000);
    EXPECT_EQ(Rows().front(), "line 39");
}

TEST_F(AdsDebuggerPanelTest, ALongLineWrapsOntoMoreRows) {
    debugger->ClearDebug();
    // There is no space to break at, so the wrap has to cut inside the word.
    debugger->DebugPrint(std::string(300, 'w'), false);
    const auto rows = Rows();
    ASSERT_GE(rows.size(), 2u);
    std::string joined;
    // Rows() lists the bottom row first, so the pieces are joined from the back to restore the
    // reading order. The result must have lost or gained no character at the cuts.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) joined += *it;
    EXPECT_EQ(joined, std::string(300, 'w'));
}

TEST_F(AdsDebuggerPanelTest, TheClearButtonEmptiesTheRows) {
    // The panel already shows its first line at this point, so there is something for the button
    // to clear.
    root->FindDescendant("ClearDebugButton")->GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(Rows().empty());
}

}  // namespace
