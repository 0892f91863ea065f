// The object tree: finding objects by name, weak references, the order of children.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "tests/engine/TestApp.h"
#include "tests/engine/core/Recorder.h"

namespace enginetest {
namespace {

using engine::Object;
using engine::Ref;
using engine::Scene;

// Checks how objects and components are found, referenced and ordered. Tests build a small scene
// through Load, then change it by deactivating, destroying or reordering, and compare lookups
// before and after. Destruction takes two stages: a call to Destroy hides the target from name and
// type lookups at once, while weak references and root positions hold until app.Step() ends the
// frame.
class ObjectTreeTest : public EngineTest {
protected:
    static std::vector<std::string> ChildNames(const Object& parent) {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < parent.ChildCount(); ++i) names.push_back(parent.Child(i)->Name());
        return names;
    }
};

TEST_F(ObjectTreeTest, FindReachesActiveObjectsOfTheActiveAndPersistentScenes) {
    Load([](Scene& s) {
        Object* panel = s.CreateRoot("Panel");
        panel->CreateChild("Row")->CreateChild("Deep");
        Object* hidden = s.CreateRoot("Hidden");
        hidden->CreateChild("UnderHidden");
        hidden->SetActive(false);
        // Surviving scene changes moves Keeper into the persistent scene, so finding it below
        // needs a search beyond the active scene.
        s.CreateRoot("Keeper")->SurviveSceneChanges();
    });

    Object* deep = engine::Find("Deep");
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(deep->Parent()->Name(), "Row");
    EXPECT_EQ(engine::Find("Hidden"), nullptr) << "inactive objects are not found";
    EXPECT_EQ(engine::Find("UnderHidden"), nullptr) << "nor the children of inactive ones";
    EXPECT_EQ(engine::Find("Nobody"), nullptr);
    Object* keeper = engine::Find("Keeper");
    ASSERT_NE(keeper, nullptr) << "the persistent scene is searched too";
    EXPECT_EQ(keeper->GetScene(), &app.Scenes().Persistent());

    // Only Row is switched off, yet Deep below it stops being found too. Panel is still active,
    // and FindDescendant from there ignores the active state.
    deep->Parent()->SetActive(false);
    EXPECT_EQ(engine::Find("Deep"), nullptr);
    EXPECT_EQ(engine::Find("Panel")->FindDescendant("Row")->Name(), "Row") << "a direct lookup still sees it";
}

TEST_F(ObjectTreeTest, FindSkipsAnObjectMarkedForDestruction) {
    Scene& scene = Load([](Scene& s) {
        s.CreateRoot("Twin");
        s.CreateRoot("Twin");
    });
    engine::Destroy(scene.Root(0));
    // No step has run, so the marked twin still holds index 0 and the other one is still Root(1).
    // The search has to pass over the first match.
    EXPECT_EQ(engine::Find("Twin"), scene.Root(1));
}

TEST_F(ObjectTreeTest, WeakReferencesReadAsNoneOnceTheTargetIsDestroyed) {
    Scene& scene = Load([](Scene& s) { s.CreateRoot("Holder")->CreateChild("Leaf"); });
    Object* holder = scene.Root(0);
    Recorder* onHolder = holder->AddComponent<Recorder>(journal, "H");
    Recorder* onLeaf = holder->Child(0)->AddComponent<Recorder>(journal, "L");
    const Ref<Object> holderRef = holder;
    const Ref<Object> leafRef = holder->Child(0);
    const Ref<Recorder> leafBehaviour = onLeaf;
    // A reference can be converted to one of a base type. It follows the same target, so it must
    // become empty together with leafBehaviour.
    const Ref<engine::Behaviour> asBase = leafBehaviour;
    const Ref<Recorder> holderBehaviour = onHolder;
    const Ref<Recorder> empty;
    EXPECT_FALSE(empty);
    EXPECT_EQ(asBase.Get(), onLeaf);

    engine::Destroy(onHolder);
    EXPECT_TRUE(holderBehaviour) << "until the end of the frame";
    app.Step();
    EXPECT_FALSE(holderBehaviour);
    EXPECT_TRUE(holderRef) << "removing a component leaves its object";
    EXPECT_EQ(holder->GetComponent<Recorder>(), nullptr);

    // Only the holder is destroyed directly. Leaf and its recorder go with it, so all the
    // remaining references read as none after the step.
    engine::Destroy(holder);
    EXPECT_TRUE(holderRef);
    EXPECT_TRUE(leafBehaviour);
    app.Step();
    EXPECT_FALSE(holderRef);
    EXPECT_FALSE(leafRef);
    EXPECT_FALSE(leafBehaviour);
    EXPECT_FALSE(asBase);
    EXPECT_EQ(leafRef.Get(), nullptr);
    EXPECT_EQ(scene.RootCount(), 0u);
}

TEST_F(ObjectTreeTest, ChildrenKeepCreationOrderUntilASiblingIndexIsSet) {
    Scene& scene = Load([](Scene& s) {
        Object* list = s.CreateRoot("List");
        for (const char* name : {"a", "b", "c", "d"}) list->CreateChild(name);
        s.CreateRoot("Second");
    });
    Object* list = scene.Root(0);
    EXPECT_EQ(ChildNames(*list), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(list->Child(2)->SiblingIndex(), 2);

    list->Child(3)->SetSiblingIndex(0);
    EXPECT_EQ(ChildNames(*list), (std::vector<std::string>{"d", "a", "b", "c"}));
    // The index counts positions after the object has been taken out: without d the list is a, b,
    // c, and inserting at 2 gives a, b, d, c.
    list->Child(0)->SetSiblingIndex(2);
    EXPECT_EQ(ChildNames(*list), (std::vector<std::string>{"a", "b", "d", "c"}));
    list->Child(0)->SetSiblingIndex(99);
    EXPECT_EQ(ChildNames(*list), (std::vector<std::string>{"b", "d", "c", "a"})) << "past the end means last";
    list->Child(3)->SetSiblingIndex(-5);
    EXPECT_EQ(ChildNames(*list), (std::vector<std::string>{"a", "b", "d", "c"})) << "below zero means first";

    // List was root 0 and moves to 1, although its own index was not set.
    scene.Root(1)->SetSiblingIndex(0);
    EXPECT_EQ(scene.Root(0)->Name(), "Second") << "root objects can be reordered too";
    EXPECT_EQ(list->SiblingIndex(), 1);
}

TEST_F(ObjectTreeTest, ComponentsAreFoundByTypeOnTheObjectOrItsParents) {
    Scene& scene = Load([](Scene& s) { s.CreateRoot("Top")->CreateChild("Inner"); });
    Object* top = scene.Root(0);
    Recorder* first = top->AddComponent<Recorder>(journal, "1");
    Recorder* second = top->AddComponent<Recorder>(journal, "2");
    EXPECT_EQ(top->GetComponent<Recorder>(), first);
    EXPECT_EQ(top->GetComponents<Recorder>(), (std::vector<Recorder*>{first, second}));
    // Inner has no Recorder, so the search climbs to Top and returns the first one added there.
    EXPECT_EQ(top->Child(0)->GetComponentInParents<Recorder>(), first);
    // No step follows, so the first recorder has not been removed yet; the lookup itself must pass
    // over it.
    engine::Destroy(first);
    EXPECT_EQ(top->GetComponent<Recorder>(), second) << "a component marked for removal is skipped";
}

// A component answers for its own type, its base classes and the interfaces it implements,
// in the order the components were added, and the same for every object of its type.
struct Clickable {
    // Clickable is not a Component. The virtual destructor makes it polymorphic, so run-time type
    // checks can work with it.
    virtual ~Clickable() = default;
};
struct Plain : engine::Component {};
// Clickable is the second base, so its part of a Fancy may lie at a different address from the
// object's start. A lookup by interface has to return the adjusted pointer, which the static_cast
// below supplies for comparison.
struct Fancy : Plain, Clickable {};

TEST_F(ObjectTreeTest, LookupsByBaseOrInterfaceFollowTheOrderOfAdding) {
    Scene& scene = Load([](Scene& s) {
        s.CreateRoot("A");
        s.CreateRoot("B");
    });
    // The second round puts the same questions to B, so a lookup that answered with A's components
    // would fail.
    for (std::size_t i = 0; i < 2; ++i) {
        Object* o = scene.Root(i);
        Fancy* fancy = o->AddComponent<Fancy>();
        Plain* plain = o->AddComponent<Plain>();
        EXPECT_EQ(o->GetComponent<Plain>(), fancy) << "the first that is a Plain";
        EXPECT_EQ(o->GetComponents<Plain>(), (std::vector<Plain*>{fancy, plain}));
        EXPECT_EQ(o->GetComponent<Clickable>(), static_cast<Clickable*>(fancy));
        EXPECT_EQ(o->GetComponents<Clickable>().size(), 1u);
        // Fancy and Plain derive from Component without Behaviour in between, so asking for a
        // Behaviour finds nothing.
        EXPECT_EQ(o->GetComponent<engine::Behaviour>(), nullptr);
        EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    }
}

}  // namespace
}  // namespace enginetest
