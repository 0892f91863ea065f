// Pointer events: drags stay with the object they began on, pointer enters go to the
// topmost touch target, and what is not a touch target is passed through.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/PointerEvent.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "tests/engine/TestApp.h"

namespace enginetest {
namespace {

using engine::Object;
using engine::PointerEvent;
using engine::Scene;

// Notes every pointer event it receives as "TAG event".
class Listener final : public engine::Behaviour, public engine::DragHandler, public engine::PointerEnterHandler {
public:
    // The journal is held by reference, so it has to outlive the listener; the fixture's journal
    // is shared by all the listeners, which is what puts their events in one order.
    Listener(Journal& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
    void OnBeginDrag(const PointerEvent&) override { journal_.push_back(tag_ + " begin"); }
    void OnDrag(const PointerEvent& e) override {
        // Only x is noted, cut to a whole number, so the tests can compare plain text such as "A
        // drag 160".
        journal_.push_back(tag_ + " drag " + std::to_string(static_cast<int>(e.position.x)));
    }
    void OnEndDrag(const PointerEvent&) override { journal_.push_back(tag_ + " end"); }
    void OnPointerEnter(const PointerEvent&) override { journal_.push_back(tag_ + " enter"); }

private:
    Journal& journal_;
    std::string tag_;
};

class InputTest : public EngineTest {
protected:
    // A row of three 100x100 touch targets A, B, C along the canvas's middle, at x 100..400.
    void SetUp() override {
        Load([this](Scene& s) {
            Object* line = s.CreateRoot("Row");
            // The row fills its parent, so the cells' anchor at half its height falls on the
            // middle of the canvas.
            line->rect.Fill();
            float x = 150;
            for (const char* name : {"A", "B", "C"}) {
                Object* cell = line->CreateChild(name);
                // The cell is anchored at the row's left edge and centred on x: 150 gives A
                // 100..200, 250 gives B 200..300 and 350 gives C 300..400.
                cell->rect.Place({0, 0.5f}, {100, 100}, {x, 0});
                // The image is what makes the cell a touch target; the listener alone would not be
                // hit.
                cell->AddComponent<engine::Image>();
                cell->AddComponent<Listener>(journal, name);
                x += 100;
            }
        });
        row = engine::Find("Row");
    }
    // Tests think in canvas units while the input takes screen positions, so each press or move
    // goes through this conversion. The default y of 1200 runs through the row of cells.
    engine::Vec2 At(float canvasX, float canvasY = 1200) const { return app.CanvasToScreen({canvasX, canvasY}); }
    Object* Cell(const char* name) const { return row->FindChild(name); }

    Object* row = nullptr;
};

TEST_F(InputTest, ADragStaysWithTheObjectItBeganOnWhilePointerEntersFollowThePointer) {
    // The press alone gives both "A enter" and "A begin". The move to 160 is still inside A, so it
    // adds a drag but no second enter.
    app.Input().PointerDown(At(150));
    app.Input().PointerMove(At(160));
    app.Input().PointerMove(At(250));
    app.Input().PointerMove(At(350));
    app.Input().PointerMove(At(700));  // off every target
    // C is entered a second time because the pointer left it for 700 in between; A goes on
    // receiving the drags throughout.
    app.Input().PointerMove(At(350));
    app.Input().PointerUp(At(350));
    app.Input().PointerMove(At(150));  // no longer pressed: nothing
    EXPECT_EQ(journal, (Journal{"A enter", "A begin", "A drag 160", "B enter", "A drag 250", "C enter", "A drag 350",
                                "A drag 700", "C enter", "A drag 350", "A end"}));
    EXPECT_FALSE(app.Input().IsPressed());
}

TEST_F(InputTest, TheLaterSiblingIsOnTopUnlessADrawLayerLiftsTheEarlierOne) {
    // B moves over A: B is later among the siblings, so it is on top.
    Cell("B")->rect.position = Cell("A")->rect.position;
    EXPECT_EQ(app.Input().TouchTargetAt({150, 1200}), Cell("B"));
    // A press and release without a move still begins and ends a drag, with no drag event between.
    app.Input().PointerDown(At(150));
    app.Input().PointerUp(At(150));
    EXPECT_EQ(journal, (Journal{"B enter", "B begin", "B end"}));

    // A is the earlier sibling, so only the layer's order of 5 can put it above B here.
    auto* layer = Cell("A")->AddComponent<engine::DrawLayer>();
    layer->order = 5;
    EXPECT_EQ(app.Input().TouchTargetAt({150, 1200}), Cell("A"));
    // A disabled layer no longer counts and sibling order decides again.
    layer->SetEnabled(false);
    EXPECT_EQ(app.Input().TouchTargetAt({150, 1200}), Cell("B"));
}

TEST_F(InputTest, WhatIsNotATouchTargetLetsThePointerThrough) {
    // An overlay over A: first a switched-off image, then one that does not catch the pointer.
    Object* overlay = row->CreateChild("Overlay");
    // The overlay has A's exact place and is the last child of the row, so it wins whenever it
    // counts as a touch target. Each step below changes one condition and looks at who is hit.
    overlay->rect.Place({0, 0.5f}, {100, 100}, {150, 0});
    auto* image = overlay->AddComponent<engine::Image>();
    image->SetEnabled(false);
    EXPECT_EQ(app.Input().TouchTargetAt({150, 1200}), Cell("A"));
    image->SetEnabled(true);
    image->touchTarget = false;
    EXPECT_EQ(app.Input().TouchTargetAt({150, 1200}), Cell("A"));
    image->touchTarget = true;
    EXPECT_EQ(app.Input().TouchTargetAt({150, 1200}), overlay);
    // The image is still enabled and catching here; an inactive object is enough to take it out of
    // the search.
    overlay->SetActive(false);
    EXPECT_EQ(app.Input().TouchTargetAt({150, 1200}), Cell("A"));
    // At x 50 the point is left of A, which starts at 100. The row covers it but has no image, so
    // nothing is hit.
    EXPECT_EQ(app.Input().TouchTargetAt({50, 1200}), nullptr);
}

TEST_F(InputTest, AHandlerOnAParentHearsTheDragsOfItsChildren) {
    Object* board = row->CreateChild("Board");
    // Centred on 600, the board covers 550..650, clear of C's right edge at 400.
    board->rect.Place({0, 0.5f}, {100, 100}, {600, 0});
    board->AddComponent<Listener>(journal, "Board");
    Object* letter = board->CreateChild("Letter");
    letter->rect.Fill();
    // The image is on the letter and the listener on the board, so the event has to climb from the
    // object hit to its parent to be heard.
    letter->AddComponent<engine::Image>();
    app.Input().PointerDown(At(600));
    app.Input().PointerUp(At(600));
    EXPECT_EQ(journal, (Journal{"Board enter", "Board begin", "Board end"}));
}

TEST_F(InputTest, AHandlerThatIsSwitchedOffOrGoneHearsNothing) {
    // Only the listener is switched off. A's image still takes the touch, and the silence shows
    // that a disabled handler is skipped.
    Cell("A")->GetComponent<Listener>()->SetEnabled(false);
    app.Input().PointerDown(At(150));
    app.Input().PointerUp(At(150));
    EXPECT_TRUE(journal.empty());

    app.Input().PointerDown(At(250));
    // B goes away in the middle of its own drag, and a frame runs before the pointer moves again.
    // The input must not call the lost listener, so neither a drag nor an end is journalled.
    engine::Destroy(Cell("B"));
    app.Step();
    app.Input().PointerMove(At(260));
    app.Input().PointerUp(At(260));
    EXPECT_EQ(journal, (Journal{"B enter", "B begin"})) << "a drag whose object went ends quietly";
}

}  // namespace
}  // namespace enginetest
