// The order of the behaviour hooks: on a scene load, inside creation batches, on
// activation changes, on removal of a behaviour or its object, and on app notifications.
// Each case drives the app and compares the journal of hook calls with what it expects;
// "frame N" marks the start of the N-th step.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/app/App.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "tests/engine/TestApp.h"
#include "tests/engine/core/Recorder.h"

namespace enginetest {
namespace {

using engine::Object;
using engine::Scene;

// Runs a table of scenarios through one parameterised test. Each case gets the fixture, builds
// objects with Recorder behaviours, and steps or notifies the app; the recorders and Mark write to
// one shared journal, which must equal the expected list exactly, order included. This forward
// declaration lets LifecycleCase name the fixture in its callback before the fixture, which itself
// needs LifecycleCase, is defined.
class LifecycleTest;

// One row of the table. The name also becomes the suffix of the test's name, so it must be unique
// and made of letters, digits or underscores.
struct LifecycleCase {
    const char* name;
    std::function<void(LifecycleTest&)> run;
    Journal expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const LifecycleCase& c, std::ostream* out) { *out << c.name; }

class LifecycleTest : public EngineTest, public ::testing::WithParamInterface<LifecycleCase> {
public:
    void Step() {
        // The mark is written before the step, while the counter still shows the previous frame,
        // hence the + 1. Marking after the step would put the label behind the hooks it should
        // introduce.
        journal.push_back("frame " + std::to_string(app.Time().frame + 1));
        app.Step();
    }
    // A step whose drawing pass notes `note()`, as a renderer would look at the frame.
    void StepDrawing(const std::function<std::string()>& note) {
        journal.push_back("frame " + std::to_string(app.Time().frame + 1));
        const double dt = app.Options().frameSeconds;
        // The callback runs inside the step, after the frame hooks but before removals take
        // effect, so the note falls between the two in the journal.
        app.Step(dt, dt, [&] { journal.push_back(note()); });
    }
    Recorder* Add(Object* object, const std::string& tag) { return object->AddComponent<Recorder>(journal, tag); }
    // An empty scene with one root object "Root", returned.
    Object* EmptySceneRoot() {
        return Load([](Scene& s) { s.CreateRoot("Root"); }).Root(0);
    }
    void Mark(const std::string& text) { journal.push_back(text); }
    std::string Presence(const std::string& name) {
        return name + (app.Scenes().FindActive(name) ? " exists" : " gone");
    }
};

TEST_P(LifecycleTest, HooksRunInOrder) {
    GetParam().run(*this);
    EXPECT_EQ(journal, GetParam().expected);
}

const LifecycleCase kCases[] = {
    {"SceneLoadCreatesEnablesNotifiesThenStartsFrames",
     [](LifecycleTest& t) {
         t.app.Scenes().loaded.Subscribe(
             &t, [&t](const Scene& scene, engine::LoadMode) { t.Mark("loaded " + scene.Name()); });
         t.Load([&t](Scene& s) {
             Object* a = s.CreateRoot("A");
             t.Add(a, "A");
             t.Add(a->CreateChild("B"), "B");
             t.Add(s.CreateRoot("C"), "C");
         });
         // The first step runs every first-frame hook before any per-frame hook. The second step
         // shows that the first-frame hooks do not repeat.
         t.Step();
         t.Step();
     },
     {"A.create", "A.enable", "B.create", "B.enable", "C.create", "C.enable", "loaded Test", "frame 1", "A.first",
      "B.first", "C.first", "A.frame", "B.frame", "C.frame", "frame 2", "A.frame", "B.frame", "C.frame"}},

    {"OutsideABatchHooksRunAtOnce",
     [](LifecycleTest& t) {
         // The load has finished by the time the root is returned, so no batch is open and Add
         // runs create and enable before the "added" mark.
         Object* root = t.EmptySceneRoot();
         t.Add(root, "A");
         t.Mark("added");
         t.Step();
     },
     {"A.create", "A.enable", "added", "frame 1", "A.first", "A.frame"}},

    {"InsideABatchHooksWaitForTheOutermostBatchAndSeeTheSetUp",
     [](LifecycleTest& t) {
         Object* root = t.EmptySceneRoot();
         {
             // A batch closes when its scope ends. Closing the inner one runs nothing, so "inner
             // closed" is noted first; the held hooks run as the outer scope ends, before "outer
             // closed".
             engine::CreationBatch outer(root->GetWorld());
             {
                 engine::CreationBatch inner(root->GetWorld());
                 Recorder* a = t.Add(root, "A");
                 // The action is set after AddComponent has returned. Without a batch the create
                 // hook would already have run and the action would be missed.
                 a->onCreate = [&t](Recorder&) { t.Mark("A saw its set-up"); };
                 t.Add(root->CreateChild("B"), "B");
             }
             t.Mark("inner closed");
         }
         t.Mark("outer closed");
         t.Step();
     },
     {"inner closed", "A.create", "A saw its set-up", "A.enable", "B.create", "B.enable", "outer closed", "frame 1",
      "A.first", "B.first", "A.frame", "B.frame"}},

    {"ABehaviourSwitchedOffInItsBatchIsCreatedButNotEnabled",
     [](LifecycleTest& t) {
         Object* root = t.EmptySceneRoot();
         {
             engine::CreationBatch batch(root->GetWorld());
             // The switch-off comes before the batch closes, so only create runs then. Enable
             // waits for SetEnabled(true), and the first-frame hook for the step after that.
             t.Add(root, "A")->SetEnabled(false);
         }
         t.Step();
         t.Mark("switch on");
         root->GetComponent<Recorder>()->SetEnabled(true);
         t.Step();
     },
     {"A.create", "frame 1", "switch on", "A.enable", "frame 2", "A.first", "A.frame"}},

    {"AnInactiveObjectsBehaviourWaitsForActivation",
     [](LifecycleTest& t) {
         Object* root = t.EmptySceneRoot();
         // The object is switched off before the behaviour is added, so even create is held back.
         // It runs within SetActive(true), ahead of the "frame 2" mark.
         root->SetActive(false);
         t.Add(root, "A");
         t.Step();
         t.Mark("activate");
         root->SetActive(true);
         t.Step();
     },
     {"frame 1", "activate", "A.create", "A.enable", "frame 2", "A.first", "A.frame"}},

    {"ActivationInsideABatchCreatesOnceTheBatchCloses",
     [](LifecycleTest& t) {
         Object* root = t.EmptySceneRoot();
         root->SetActive(false);
         t.Add(root, "A");
         {
             engine::CreationBatch batch(root->GetWorld());
             // Activation alone would run create and enable here. The open batch holds them until
             // the scope ends, so "activated" comes first.
             root->SetActive(true);
             t.Mark("activated");
         }
         t.Mark("closed");
     },
     {"activated", "A.create", "A.enable", "closed"}},

    {"DeactivationDisablesAndStopsSequencesReactivationEnablesWithoutANewFirstFrame",
     [](LifecycleTest& t) {
         Object* root = t.EmptySceneRoot();
         Recorder* a = t.Add(root, "A");
         t.Step();
         // The sequence starts after frame 1 and waits for the next frame, so its first note,
         // "A.seq1", follows A.frame in frame 2. Deactivation ends it for good: frame 4 has no
         // "A.seq2" although the object is active again.
         a->StartSequence(a->Ticking());
         t.Step();
         t.Mark("deactivate");
         root->SetActive(false);
         t.Step();
         t.Mark("reactivate");
         root->SetActive(true);
         t.Step();
     },
     {"A.create", "A.enable", "frame 1", "A.first", "A.frame", "frame 2", "A.frame", "A.seq1", "deactivate",
      "A.disable", "frame 3", "reactivate", "A.enable", "frame 4", "A.frame"}},

    {"DeactivatingAParentReachesTheChildrenButNotAnInactiveChild",
     [](LifecycleTest& t) {
         Object* root = t.EmptySceneRoot();
         Object* quiet = root->CreateChild("Quiet");
         // Quiet is off before Q is added, so Q is never created. Switching the root back on
         // leaves Quiet's own setting alone, which is why Q is absent from the whole journal.
         quiet->SetActive(false);
         t.Add(quiet, "Q");
         t.Add(root, "P");
         t.Add(root->CreateChild("Child"), "C");
         t.Mark("deactivate");
         root->SetActive(false);
         t.Mark("reactivate");
         root->SetActive(true);
         t.Step();
     },
     {"P.create", "P.enable", "C.create", "C.enable", "deactivate", "P.disable", "C.disable", "reactivate", "P.enable",
      "C.enable", "frame 1", "P.first", "C.first", "P.frame", "C.frame"}},

    {"ABehaviourRemovingItselfGoesAtTheEndOfTheFrameAndLeavesItsObject",
     [](LifecycleTest& t) {
         Object* root = t.EmptySceneRoot();
         root->SetName("A");
         // Destroy only marks the behaviour. A2 still gets its turn in frame 1 before A1.disable
         // and A1.destroy are noted, and A2 runs on alone in frame 2.
         t.Add(root, "A1")->onFrame = [](Recorder& self) { engine::Destroy(&self); };
         t.Add(root, "A2");
         t.Step();
         t.Step();
         t.Mark(t.Presence("A"));
     },
     {"A1.create", "A1.enable", "A2.create", "A2.enable", "frame 1", "A1.first", "A2.first", "A1.frame", "A2.frame",
      "A1.disable", "A1.destroy", "frame 2", "A2.frame", "A exists"}},

    {"ABehaviourRemovingItsObjectTakesTheSubtreeAtTheEndOfTheFrame",
     [](LifecycleTest& t) {
         Object* root = t.EmptySceneRoot();
         root->SetName("A");
         t.Add(root, "A1");
         t.Add(root->CreateChild("B"), "B");
         // Creation and frames follow the order of adding: A1, B, A2. Removal goes object by
         // object, parent first: A1, A2, B. All disable hooks of the subtree run before the first
         // destroy hook.
         t.Add(root, "A2")->onFrame = [](Recorder& self) { engine::Destroy(&self.GetObject()); };
         t.Step();
         t.Step();
         t.Mark(t.Presence("A"));
         t.Mark(t.Presence("B"));
     },
     {"A1.create",  "A1.enable",  "B.create",  "B.enable", "A2.create", "A2.enable",  "frame 1",    "A1.first",
      "B.first",    "A2.first",   "A1.frame",  "B.frame",  "A2.frame",  "A1.disable", "A2.disable", "B.disable",
      "A1.destroy", "A2.destroy", "B.destroy", "frame 2",  "A gone",    "B gone"}},

    {"ADestroyedObjectIsStillThereDuringItsFrameAndGoneAfter",
     [](LifecycleTest& t) {
         Object* root = t.EmptySceneRoot();
         Object* victim = root->CreateChild("Victim");
         t.Add(victim, "V");
         const engine::Ref<Object> ref = victim;
         // Capturing the raw pointer works because this case takes a single step. In a second step
         // the hook would use an object that is already gone.
         t.Add(root, "K")->onFrame = [victim](Recorder& self) {
             self.Note("kills");
             engine::Destroy(victim);
         };
         t.StepDrawing([&] { return std::string(ref ? "drawn: victim alive" : "drawn: victim gone"); });
         t.Mark(ref ? "after: victim alive" : "after: victim gone");
     },
     {"V.create", "V.enable", "K.create", "K.enable", "frame 1", "V.first", "K.first", "V.frame", "K.frame", "K.kills",
      "drawn: victim alive", "V.disable", "V.destroy", "after: victim gone"}},

    {"ABehaviourAddedByADisabledHookOfADestroyedSubtreeStillHearsItsDestroyedHook",
     [](LifecycleTest& t) {
         Object* root = t.EmptySceneRoot();
         Object* child = root->CreateChild("B");
         // The hook adds N to the child while the subtree is being taken down. N gets create but
         // no enable, so it later hears destroy without a disable.
         t.Add(root, "A")->onDisable = [&t, child](Recorder&) { t.Add(child, "N"); };
         t.Add(child, "B");
         // Asked for between frames, the removal still waits for the end of the next step. Marked
         // behaviours are skipped meanwhile, so frame 1 has no first or frame entries.
         engine::Destroy(root);
         t.Step();
     },
     {"A.create", "A.enable", "B.create", "B.enable", "frame 1", "A.disable", "N.create", "B.disable", "A.destroy",
      "B.destroy", "N.destroy"}},

    {"AnObjectThatWasNeverActiveIsDestroyedWithoutHooks",
     [](LifecycleTest& t) {
         Object* root = t.EmptySceneRoot();
         Scene* scene = root->GetScene();
         root->SetActive(false);
         t.Add(root, "A");
         // The recorder was added to an inactive object and never created, so there is nothing to
         // disable or destroy. The root count is the only evidence that the object went away.
         engine::Destroy(root);
         t.Step();
         t.Mark(scene->RootCount() == 0 ? "removed" : "still there");
     },
     {"frame 1", "removed"}},

    {"SwitchingABehaviourOffAndOnRunsDisableAndEnable",
     [](LifecycleTest& t) {
         Recorder* a = t.Add(t.EmptySceneRoot(), "A");
         t.Step();
         // Outside a batch the disable hook runs within this call, so its entry precedes the
         // "frame 2" mark. Enabling again does not bring a second A.first.
         a->SetEnabled(false);
         t.Step();
         a->SetEnabled(true);
         t.Step();
     },
     {"A.create", "A.enable", "frame 1", "A.first", "A.frame", "A.disable", "frame 2", "A.enable", "frame 3",
      "A.frame"}},

    {"PauseAndFocusReachActiveBehavioursOnly",
     [](LifecycleTest& t) {
         Object* root = t.EmptySceneRoot();
         t.Add(root, "A");
         Object* off = root->CreateChild("Off");
         t.Add(off, "B");
         // B was created and enabled while Off was active, so deactivation brings B.disable. After
         // that the four notifications reach A alone, within the calls themselves, since no step
         // is taken.
         off->SetActive(false);
         t.app.Pause(true);
         t.app.Pause(false);
         t.app.Focus(false);
         t.app.Focus(true);
     },
     {"A.create", "A.enable", "B.create", "B.enable", "B.disable", "A.pause", "A.unpause", "A.blur", "A.focus"}},
};

// The lambda turns each parameter into its case name, so a failure or a test filter shows that
// name and not an index.
INSTANTIATE_TEST_SUITE_P(Engine, LifecycleTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LifecycleCase>& param) { return param.param.name; });

}  // namespace
}  // namespace enginetest
