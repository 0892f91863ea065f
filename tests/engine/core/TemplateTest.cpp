// Templates by name and objects made from them.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/App.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/services/Log.h"
#include "tests/engine/TestApp.h"
#include "tests/engine/core/Recorder.h"

namespace enginetest {
namespace {

using engine::Object;
using engine::Scene;

class TemplateTest : public EngineTest {
protected:
    void SetUp() override {
        // Board starts with a child of its own, so an object added last can be told from one added
        // first.
        Load([](Scene& s) {
            Object* board = s.CreateRoot("Board");
            board->CreateChild("Existing");
        });
        // A cell: a behaviour whose set-up is filled after it is added, and a child.
        app.Templates().Register({"Cell", [this](Object& cell) {
                                      // This builder runs inside Instantiate. The onCreate hook is
                                      // assigned after AddComponent has returned, so it is heard
                                      // only if the create call is put off until the builder is
                                      // done.
                                      auto* r = cell.AddComponent<Recorder>(journal, "Cell");
                                      journal.push_back("built behaviour");
                                      r->onCreate = [this](Recorder& self) {
                                          journal.push_back(
                                              "create sees child: " +
                                              std::string(self.GetObject().FindChild("Letter") ? "yes" : "no"));
                                      };
                                      // The child comes after the behaviour, so a create hook that
                                      // ran during AddComponent would find no Letter and journal
                                      // "no".
                                      cell.CreateChild("Letter");
                                  }});
    }
};

TEST_F(TemplateTest, InstantiateBuildsTheWholeObjectBeforeItsHooksRun) {
    const engine::Template* cell = app.Templates().Get("Cell");
    ASSERT_NE(cell, nullptr);
    Object* board = engine::Find("Board");
    Object* made = engine::Instantiate(*cell, board);
    ASSERT_NE(made, nullptr);
    // The builder's own entry comes first, then create with the child in place, then enable; the
    // first and frame hooks wait for a step.
    EXPECT_EQ(journal, (Journal{"built behaviour", "Cell.create", "create sees child: yes", "Cell.enable"}));
    EXPECT_EQ(made->Name(), "Cell");
    EXPECT_EQ(made->Parent(), board);
    // Board now has two children, Existing at index 0 and the new object at 2 - 1 = 1.
    EXPECT_EQ(board->Child(board->ChildCount() - 1), made) << "made as the last child";
    EXPECT_NE(made->FindChild("Letter"), nullptr);

    journal.clear();
    app.Step();
    EXPECT_EQ(journal, (Journal{"Cell.first", "Cell.frame"}));
}

TEST_F(TemplateTest, WithoutAParentTheObjectIsARootOfTheActiveScene) {
    Object* made = engine::Instantiate(*app.Templates().Get("Cell"), nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Parent(), nullptr);
    EXPECT_EQ(made->GetScene(), app.Scenes().Active());
    EXPECT_EQ(engine::Find("Cell"), made);
}

TEST_F(TemplateTest, UnknownAndEmptyTemplatesMakeNothing) {
    EXPECT_EQ(app.Templates().Get("Nope"), nullptr);
    engine::LogCapture log;
    // A template without a builder gives null and an error text, so a caller has to check the
    // result before using it.
    EXPECT_EQ(engine::Instantiate(engine::Template{"Empty", {}}, nullptr), nullptr);
    EXPECT_TRUE(log.Contains("Cannot make an object from an empty template"));
    // Board from SetUp is the one root; a count of 2 would mean the refused call left an object
    // behind.
    EXPECT_EQ(app.Scenes().Active()->RootCount(), 1u);
}

}  // namespace
}  // namespace enginetest
