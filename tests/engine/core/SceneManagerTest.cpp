// Scenes: loading at once and in the background, objects that survive a change, the
// scene-loaded notification and unknown names.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/services/Log.h"
#include "tests/engine/TestApp.h"
#include "tests/engine/core/Recorder.h"

namespace enginetest {
namespace {

using engine::LoadMode;
using engine::Object;
using engine::Scene;

// Drives scene changes by the three routes, LoadNow, Load and LoadInBackground, and checks when
// the switch happens and what outlives it. SetUp registers builder functions that run anew on each
// load and attach recorders, so creation, removal and the loaded notification all land in one
// journal. Tests then step the app and compare that journal, the active scene's name and what Find
// returns.
class SceneManagerTest : public EngineTest {
protected:
    void SetUp() override {
        // "One" holds a keeper that survives scene changes and an ordinary object; "Two" one object.
        app.Scenes().Register("One", [this](Scene& s) {
            Object* keeper = s.CreateRoot("Keeper");
            keeper->AddComponent<Recorder>(journal, "Keeper");
            keeper->SurviveSceneChanges();
            s.CreateRoot("Ordinary")->AddComponent<Recorder>(journal, "Ordinary");
        });
        app.Scenes().Register(
            "Two", [this](Scene& s) { s.CreateRoot("Newcomer")->AddComponent<Recorder>(journal, "Newcomer"); });
        app.Scenes().loaded.Subscribe(this, [this](const Scene& scene, LoadMode mode) {
            journal.push_back("loaded " + scene.Name() + (mode == LoadMode::Single ? " single" : " other"));
        });
    }
    void Step() {
        journal.push_back("frame " + std::to_string(app.Time().frame + 1));
        app.Step();
    }
    // Journal entries without the per-frame hooks, which every step repeats.
    Journal WithoutFrames() const {
        Journal out;
        // The leading dot matters: it drops entries such as "Keeper.frame" but keeps the "frame 3"
        // marks and the ".first" entries.
        for (const auto& e : journal)
            if (e.find(".frame") == std::string::npos) out.push_back(e);
        return out;
    }
};

TEST_F(SceneManagerTest, LoadSwitchesAtTheEndOfTheFrameAndKeepsOnlySurvivors) {
    app.Scenes().LoadNow("One");
    Step();
    const engine::Ref<Object> ordinary = engine::Find("Ordinary");
    const engine::Ref<Object> keeper = engine::Find("Keeper");
    // Drops the entries of the first load and frame, so that the comparison below starts with the
    // switch.
    journal.clear();

    // Asked for in the middle of a frame, the switch waits for the frame's end.
    keeper->GetComponent<Recorder>()->onFrame = [this](Recorder&) {
        // The keeper survives and its hook runs again in frame 3. Without the frame check it would
        // ask for "Two" once more and the new scene would be rebuilt.
        if (app.Time().frame == 2) app.Scenes().Load("Two");
    };
    const double dt = app.Options().frameSeconds;
    std::string sceneWhileDrawing;
    // Steps the app directly to look at the scene during drawing, where "One" is still active. No
    // "frame 2" mark is written, so the journal goes straight to the removals.
    app.Step(dt, dt, [&] { sceneWhileDrawing = app.Scenes().ActiveName(); });
    EXPECT_EQ(sceneWhileDrawing, "One");
    EXPECT_EQ(app.Scenes().ActiveName(), "Two");
    Step();

    // Old objects are taken down before new ones are built, and the notification follows the new
    // enable hooks. All of it precedes "frame 3", and Keeper has no entry because the change does
    // not touch its hooks.
    EXPECT_EQ(WithoutFrames(), (Journal{"Ordinary.disable", "Ordinary.destroy", "Newcomer.create", "Newcomer.enable",
                                        "loaded Two single", "frame 3", "Newcomer.first"}));
    EXPECT_FALSE(ordinary);
    EXPECT_TRUE(keeper);
    EXPECT_NE(engine::Find("Keeper"), nullptr);
    EXPECT_EQ(engine::Find("Ordinary"), nullptr);
    EXPECT_NE(engine::Find("Newcomer"), nullptr);
    EXPECT_EQ(journal.back(), "Newcomer.frame");
    EXPECT_NE(std::find(journal.begin(), journal.end(), "Keeper.frame"), journal.end()) << "the survivor keeps running";
}

TEST_F(SceneManagerTest, TheFirstSceneNotifiesAfterEnableAndBeforeTheFirstFrame) {
    app.Scenes().LoadNow("One");
    EXPECT_EQ(app.Scenes().ActiveName(), "One");
    Step();
    EXPECT_EQ(WithoutFrames(), (Journal{"Keeper.create", "Keeper.enable", "Ordinary.create", "Ordinary.enable",
                                        "loaded One single", "frame 1", "Keeper.first", "Ordinary.first"}));
}

TEST_F(SceneManagerTest, BackgroundLoadHoldsAtNineTenthsUntilActivationIsAllowed) {
    app.Scenes().LoadNow("One");
    const auto load = app.Scenes().LoadInBackground("Two");
    std::vector<float> progress;
    for (int i = 0; i < 6; ++i) {
        app.Step();
        progress.push_back(load->progress);
    }
    ASSERT_EQ(progress.size(), 6u);
    EXPECT_LT(progress[0], progress[1]);
    EXPECT_LT(progress[1], progress[2]);
    // Index 2 is the third step: progress climbs over the first three and then stays at 0.9 for as
    // long as activation is not allowed.
    for (int i = 2; i < 6; ++i) EXPECT_FLOAT_EQ(progress[i], 0.9f) << "frame " << i + 1;
    EXPECT_FALSE(load->isDone);
    EXPECT_EQ(app.Scenes().ActiveName(), "One");
    EXPECT_NE(engine::Find("Ordinary"), nullptr);

    load->allowActivation = true;
    // Setting the flag switches nothing by itself; the next step does.
    EXPECT_EQ(app.Scenes().ActiveName(), "One") << "the switch waits for a frame's end";
    app.Step();
    EXPECT_TRUE(load->isDone);
    EXPECT_FLOAT_EQ(load->progress, 1.0f);
    EXPECT_EQ(app.Scenes().ActiveName(), "Two");
    EXPECT_EQ(engine::Find("Ordinary"), nullptr);
    EXPECT_NE(engine::Find("Keeper"), nullptr);
}

TEST_F(SceneManagerTest, BackgroundLoadAllowedFromTheStartSwitchesWhenItReachesNineTenths) {
    app.Scenes().LoadNow("One");
    const auto load = app.Scenes().LoadInBackground("Two");
    load->allowActivation = true;
    int frames = 0;
    // The limit of 100 ends the loop if the load never finishes. The check at the top of each pass
    // shows that "One" stays active until the last step.
    while (!load->isDone && frames < 100) {
        EXPECT_EQ(app.Scenes().ActiveName(), "One");
        app.Step();
        ++frames;
    }
    EXPECT_EQ(frames, app.Scenes().backgroundFrames);
    EXPECT_EQ(app.Scenes().ActiveName(), "Two");
}

TEST_F(SceneManagerTest, UnknownScenesAreLoggedAndChangeNothing) {
    app.Scenes().LoadNow("One");
    // Capturing starts after "One" is loaded, so the count of 3 covers one message from each of
    // the three requests below.
    engine::LogCapture log;
    app.Scenes().Load("Nowhere");
    // An unknown name still yields a handle that can be read and written. It stays at zero
    // progress and not done through all five steps, even with activation allowed.
    const auto load = app.Scenes().LoadInBackground("Nowhere");
    load->allowActivation = true;
    app.Scenes().LoadNow("Nowhere");
    for (int i = 0; i < 5; ++i) app.Step();

    EXPECT_EQ(log.Count("No scene is called Nowhere"), 3);
    for (const auto& line : log.Lines()) EXPECT_EQ(line.level, engine::LogLevel::Error) << line.text;
    EXPECT_EQ(app.Scenes().ActiveName(), "One");
    EXPECT_NE(engine::Find("Ordinary"), nullptr);
    EXPECT_FALSE(load->isDone);
    EXPECT_FLOAT_EQ(load->progress, 0.0f);
    EXPECT_FALSE(app.Scenes().IsRegistered("Nowhere"));
}

TEST_F(SceneManagerTest, ReloadingTheSameSceneBuildsItAfresh) {
    app.Scenes().LoadNow("Two");
    const engine::Ref<Object> before = engine::Find("Newcomer");
    // Asking for the scene that is already active is a real change, not skipped as a repeat.
    app.Scenes().Load("Two");
    app.Step();
    ASSERT_NE(engine::Find("Newcomer"), nullptr);
    // The reference follows the old object, not its name, so it reads as none although a new
    // Newcomer exists.
    EXPECT_FALSE(before);
    EXPECT_EQ(app.Scenes().Active()->RootCount(), 1u);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Newcomer.destroy"), 1);
    // One create comes from LoadNow and one from the reload, against a single destroy for the
    // first object.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Newcomer.create"), 2);
}

}  // namespace
}  // namespace enginetest
