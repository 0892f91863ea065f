/*
 * Checks how SetText puts a table text on the label beside it. Scenes are registered with labels
 * and usually the manager objects, then loaded, and the shown text is read back. A label is filled
 * at creation if the manager is there, otherwise on the next frame, and a language change also
 * reaches it through a frame. That is why the tests look at the text both before and after
 * app.Step().
 */
#include <gtest/gtest.h>

#include "engine/services/Log.h"
#include "game/texts/SetText.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using shelltest::ShellTest;
using Texts::LanguageCode;

// Gives a root object a plain text display and a SetText for the code, which may be empty.
engine::Object* Label(engine::Scene& scene, const std::string& name, const std::string& code) {
    engine::Object* object = scene.CreateRoot(name);
    object->AddComponent<engine::TextLabel>();
    object->AddComponent<SetText>()->textCode = code;
    return object;
}

// Adds nothing to the shared fixture; it gives these tests their own suite name.
class SetTextTest : public ShellTest {};

TEST_F(SetTextTest, ALabelShowsItsTextInTheCurrentLanguageAtCreation) {
    // The language is stored before the load and no frame is stepped, so the Spanish text must
    // come from creation itself.
    app.Prefs().SetString("language", "ES");
    app.Scenes().LoadNow("Word_Search");
    EXPECT_EQ(Text("NewGameLabel"), "Nueva partida");
}

TEST_F(SetTextTest, ALabelMadeBeforeTheManagerFillsItselfOnTheFirstFrameWithOne) {
    app.Scenes().Register("Early", [](engine::Scene& scene) {
        Label(scene, "Early", "game_hint");  // its creation runs before the manager's
        shelltest::InstantiateManagers();
    });
    app.Scenes().LoadNow("Early");
    EXPECT_EQ(Text("Early"), "");
    app.Step();
    EXPECT_EQ(Text("Early"), "Hint");
}

TEST_F(SetTextTest, LabelsFollowALanguageChangeOnTheNextFrame) {
    app.Scenes().LoadNow("Word_Search");
    app.Step();
    EXPECT_EQ(Text("NewGameLabel"), "New game");
    // Setting the field does not touch the labels, so the old text is still expected until the
    // next step.
    Manager().language_ = LanguageCode::DE;
    EXPECT_EQ(Text("NewGameLabel"), "New game");
    app.Step();
    EXPECT_EQ(Text("NewGameLabel"), "Neues Spiel");
    EXPECT_EQ(engine::Find("NewGameLabel")->GetComponent<SetText>()->GetRawText(), "Neues Spiel");
}

TEST_F(SetTextTest, OnlyTheFirstDisplayInOrderGetsTheText) {
    app.Scenes().Register("Displays", [](engine::Scene& scene) {
        shelltest::InstantiateManagers();
        engine::Object* both = scene.CreateRoot("Both");
        // The rich label is added first and still keeps its own text, so the choice follows a
        // fixed order of display types and not the order of adding.
        both->AddComponent<engine::RichTextLabel>()->SetText("rich");
        both->AddComponent<engine::TextLabel>();
        both->AddComponent<SetText>()->textCode = "game_time";
        engine::Object* world = scene.CreateRoot("World");
        // With no other display on the object, the world label is the one written to.
        world->AddComponent<engine::WorldTextLabel>();
        world->AddComponent<SetText>()->textCode = "game_time";
    });
    app.Scenes().LoadNow("Displays");
    engine::Object* both = engine::Find("Both");
    EXPECT_EQ(both->GetComponent<engine::TextLabel>()->Text(), "Time");
    EXPECT_EQ(both->GetComponent<engine::RichTextLabel>()->Text(), "rich");
    EXPECT_EQ(engine::Find("World")->GetComponent<engine::WorldTextLabel>()->Text(), "Time");
}

TEST_F(SetTextTest, AnObjectWithoutADisplayLogsEachWriteAndGoesOn) {
    engine::LogCapture log;
    app.Scenes().Register("Bare", [](engine::Scene& scene) {
        shelltest::InstantiateManagers();
        scene.CreateRoot("Bare")->AddComponent<SetText>()->textCode = "game_time";
    });
    app.Scenes().LoadNow("Bare");
    // Cleared, then written: two writes.
    EXPECT_EQ(log.Count("SetText: no text object to apply the text to on Bare"), 2);
    // A frame without a language change writes nothing, so the count stays at two and the log does
    // not fill up frame by frame.
    app.Step();
    EXPECT_EQ(log.Count("SetText: no text object to apply the text to on Bare"), 2);
}

TEST_F(SetTextTest, ALabelWithoutACodeSaysMissingInEveryLanguage) {
    app.Scenes().Register("NoCode", [](engine::Scene& scene) {
        shelltest::InstantiateManagers();
        Label(scene, "NoCode", "");
    });
    app.Scenes().LoadNow("NoCode");
    EXPECT_EQ(Text("NoCode"), "Missing");
    // The change makes the label look its text up again, and the empty code must still end in the
    // same word.
    Manager().language_ = LanguageCode::FR;
    app.Step();
    EXPECT_EQ(Text("NoCode"), "Missing");
}

}  // namespace
