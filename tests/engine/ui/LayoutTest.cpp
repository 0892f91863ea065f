// Grid and vertical layouts place the active children in order; cells can be asked where
// they are in canvas units.
#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/core/Object.h"
#include "engine/ui/LayoutGroup.h"
#include "tests/engine/TestApp.h"

namespace enginetest {
namespace {

using engine::Object;
using engine::Rect;
using engine::Scene;

// Checks the rectangles given to anchored children, grid cells and stacked rows, in canvas units
// with y growing upwards. Each test starts from the same 300x300 box, adds children and mostly a
// layout component, and reads WorldRect straight away, so the layout has to be current without a
// frame step. The one step taken follows a hidden child being shown again.
class LayoutTest : public EngineTest {
protected:
    // A 300x300 box in the middle of the 1080x2400 canvas: lower-left corner at (390, 1050).
    Object* Box() {
        Scene& scene = Load([](Scene& s) { s.CreateRoot("Box")->rect.Place({0.5f, 0.5f}, {300, 300}); });
        return scene.Root(0);
    }
};

TEST_F(LayoutTest, AnchoredRectanglesFollowTheirParent) {
    Object* box = Box();
    EXPECT_EQ(box->WorldRect(), (Rect{390, 1050, 300, 300}));
    Object* corner = box->CreateChild("Corner");
    // The anchor (1, 1) is the box's corner at (690, 1350), and the offset moves the pivot to
    // (680, 1345). As the pivot is the child's own top-right, its lower-left is (680 - 40, 1345 -
    // 20) = (640, 1325).
    corner->rect.Place({1, 1}, {40, 20}, {-10, -5}, {1, 1});
    EXPECT_EQ(corner->WorldRect(), (Rect{640, 1325, 40, 20})) << "top-right corner, pivot at its own top-right";
    Object* filler = box->CreateChild("Filler");
    filler->rect.Fill();
    EXPECT_EQ(filler->WorldRect(), box->WorldRect());
    // The position is that of the pivot, not of the lower-left corner that WorldRect reports.
    EXPECT_EQ(corner->WorldPosition(), (engine::Vec3{680, 1345, 0}));
}

TEST_F(LayoutTest, AGridFillsRowsFromTheTopLeftInChildOrder) {
    Object* box = Box();
    auto* grid = box->AddComponent<engine::GridLayout>();
    // Three columns of 100 fill the box exactly, so no margin is left over and the top row has its
    // lower edge at 1350 - 100 = 1250.
    grid->columns = 3;
    grid->cellSize = {100, 100};
    for (int i = 0; i < 9; ++i) box->CreateChild("cell" + std::to_string(i));

    EXPECT_EQ(box->Child(0)->WorldRect(), (Rect{390, 1250, 100, 100})) << "top-left";
    EXPECT_EQ(box->Child(2)->WorldRect(), (Rect{590, 1250, 100, 100})) << "top-right";
    EXPECT_EQ(box->Child(4)->WorldRect(), (Rect{490, 1150, 100, 100})) << "centre";
    EXPECT_EQ(box->Child(6)->WorldRect(), (Rect{390, 1050, 100, 100})) << "bottom-left";

    // Moving the last cell to the front pushes the others on by one, so cell0 goes from x 390 to
    // 490.
    box->Child(8)->SetSiblingIndex(0);
    EXPECT_EQ(box->FindChild("cell8")->WorldRect(), (Rect{390, 1250, 100, 100})) << "a moved child takes its new place";
    EXPECT_EQ(box->FindChild("cell0")->WorldRect(), (Rect{490, 1250, 100, 100}));
}

TEST_F(LayoutTest, AGridCentresItsCellsWithSpacingAndSkipsInactiveChildren) {
    Object* box = Box();
    auto* grid = box->AddComponent<engine::GridLayout>();
    grid->columns = 2;
    grid->cellSize = {100, 50};
    grid->spacing = {20, 10};
    // Created first, so it would take the first cell if inactive children were counted.
    Object* hidden = box->CreateChild("hidden");
    for (int i = 0; i < 4; ++i) box->CreateChild("cell" + std::to_string(i));
    hidden->SetActive(false);
    // Two columns of 100 with 20 between them: 220 wide, so 40 in from each side; two rows
    // of 50 with 10 between them: 110 high, so 95 down from the top.
    EXPECT_EQ(box->FindChild("cell0")->WorldRect(), (Rect{430, 1205, 100, 50}));
    EXPECT_EQ(box->FindChild("cell1")->WorldRect(), (Rect{550, 1205, 100, 50}));
    // The second row lies one cell and one gap lower: 1205 - 50 - 10 = 1145.
    EXPECT_EQ(box->FindChild("cell3")->WorldRect(), (Rect{550, 1145, 100, 50}));

    hidden->SetActive(true);
    app.Step();
    // Three rows now: 170 high, 65 down from the top.
    EXPECT_EQ(hidden->WorldRect(), (Rect{430, 1235, 100, 50})) << "shown again, it is laid out first";
    // The shown child pushes cell0 into the second column, at 430 + 100 + 20 = 550.
    EXPECT_EQ(box->FindChild("cell0")->WorldRect(), (Rect{550, 1235, 100, 50}));
}

TEST_F(LayoutTest, AVerticalLayoutStacksFromTheTopKeepingHeights) {
    Object* box = Box();
    auto* column = box->AddComponent<engine::VerticalLayout>();
    column->spacing = 10;
    column->paddingTop = 20;
    // From the top at 1350, less the padding of 20, the lower edges are 1330 - 40 = 1290, 1290 -
    // 10 - 60 = 1220 and 1220 - 10 - 30 = 1180. The width of 50 gives way to the box's 300.
    for (float height : {40.0f, 60.0f, 30.0f}) box->CreateChild("row")->rect.size = {50, height};

    EXPECT_EQ(box->Child(0)->WorldRect(), (Rect{390, 1290, 300, 40})) << "stretched to the width";
    EXPECT_EQ(box->Child(1)->WorldRect(), (Rect{390, 1220, 300, 60}));
    EXPECT_EQ(box->Child(2)->WorldRect(), (Rect{390, 1180, 300, 30}));
}

TEST_F(LayoutTest, AVerticalLayoutWithoutStretchingCentresEachRowAtItsOwnWidth) {
    Object* box = Box();
    auto* column = box->AddComponent<engine::VerticalLayout>();
    column->stretchWidth = false;
    box->CreateChild("wide")->rect.size = {200, 40};
    box->CreateChild("narrow")->rect.size = {50, 60};
    // Half of the spare width goes on each side: 390 + (300 - 200) / 2 = 440 here, and 390 + (300
    // - 50) / 2 = 515 for the narrow row.
    EXPECT_EQ(box->Child(0)->WorldRect(), (Rect{440, 1310, 200, 40}));
    EXPECT_EQ(box->Child(1)->WorldRect(), (Rect{515, 1250, 50, 60}));
}

}  // namespace
}  // namespace enginetest
