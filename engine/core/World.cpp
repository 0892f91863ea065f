/*
 * Takes behaviours through their created, enabled, first-frame, frame, disabled and destroyed
 * hooks, with flags on each behaviour that keep the hooks paired. Added components enter through
 * ComponentAdded and are created at once or when the outermost batch closes. Destruction only
 * marks and queues; FlushDestroyed later runs the hooks and frees the memory. Connect has to come
 * before activation changes and destruction, because both dereference the stored scheduler. Layout
 * and drawing order are worked out from the scenes given to SetScenes.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/DrawLayer.h"
#include "engine/core/LayoutGroupBase.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/sequences/Scheduler.h"

namespace engine {

World::World() = default;
World::~World() = default;

// Only addresses are kept, so the four services must outlive every use the world makes of them.
void World::Connect(SceneManager& scenes, Scheduler& sequences, const Clock& clock, Platform& platform) {
    sceneManager_ = &scenes;
    sequences_ = &sequences;
    clock_ = &clock;
    platform_ = &platform;
}

void World::BeginBatch() { ++batchDepth_; }

void World::EndBatch() {
    // Closing an inner batch of two lowers the depth from 2 to 1 and stops here; the outer one
    // reaches 0 and goes on.
    if (--batchDepth_ > 0) return;
    std::vector<Behaviour*> pending;
    // The list is taken out first, because a hook run below may queue behaviours of its own and
    // would otherwise change the list being walked.
    pending.swap(pendingCreate_);
    // A behaviour on an inactive object is dropped here, not lost: ActiveChanged creates it when
    // the object becomes active.
    for (Behaviour* b : pending) {
        // Destruction waits for the end of the frame, so every pending pointer is still valid.
        if (!b->pendingDestroy_ && b->GetObject().ActiveInHierarchy() && !b->GetObject().IsPendingDestroy()) Create(*b);
    }
    // The list keeps its room for the next batch (a template's batch holds a behaviour or two).
    pending.clear();
    // If a hook left new entries waiting, swapping would throw them away, so the room is given
    // back only to an empty list.
    if (pendingCreate_.empty()) pendingCreate_.swap(pending);
}

void World::ComponentAdded(Component* component) {
    layoutDirty_ = true;
    // Any component counts, not just behaviours; DestroyNow compares this number to learn whether
    // its list is out of date.
    ++treeRevision_;
    if (component->layoutGroup_) layoutGroups_.emplace_back(component->layoutGroup_);
    Behaviour* behaviour = component->behaviour_;
    if (!behaviour) return;
    behaviours_.push_back(behaviour);
    // Activity is not looked at while a batch is open, since it may still change; EndBatch checks
    // it.
    if (batchDepth_ > 0) {
        pendingCreate_.push_back(behaviour);
    } else if (behaviour->GetObject().ActiveInHierarchy()) {
        Create(*behaviour);
    }
}

void World::Create(Behaviour& b) {
    // A behaviour added, switched off and switched on again within one batch is queued twice; the
    // second turn ends here.
    if (b.created_) return;
    // Set before the hook, so an activation change made inside OnCreate cannot run it again.
    b.created_ = true;
    b.OnCreate();
    // OnCreate may have switched the behaviour off or marked it or its object for destruction, so
    // everything is read afresh.
    if (b.IsAlive() && !b.pendingDestroy_ && !b.GetObject().IsPendingDestroy() && b.IsActiveAndEnabled()) Enable(b);
}

// Callers check that the behaviour is active and enabled; this only refuses a repeated delivery
// and anything marked for destruction.
void World::Enable(Behaviour& b) {
    if (b.enableDelivered_ || b.pendingDestroy_ || b.GetObject().IsPendingDestroy()) return;
    b.enableDelivered_ = true;
    b.OnEnable();
}

// The destroy flags are not consulted, unlike in Enable, because destruction itself passes through
// here to match an earlier OnEnable.
void World::Disable(Behaviour& b) {
    if (!b.enableDelivered_) return;
    b.enableDelivered_ = false;
    b.OnDisable();
}

// An object's own behaviours come before those of its children, and inactive branches are
// included.
void World::CollectBehaviours(const Object& o, std::vector<Ref<Behaviour>>& found) {
    for (auto& c : o.Components())
        if (Behaviour* b = c->behaviour_) found.emplace_back(b);
    for (std::size_t i = 0; i < o.ChildCount(); ++i) CollectBehaviours(*o.Child(i), found);
}

std::vector<Ref<Behaviour>> World::TakeScratch() {
    // A walk nested in another finds the outer list already taken and gets the next one, or a new
    // empty one.
    if (scratch_.empty()) return {};
    auto list = std::move(scratch_.back());
    scratch_.pop_back();
    return list;
}

void World::ReturnScratch(std::vector<Ref<Behaviour>> list) {
    list.clear();
    scratch_.push_back(std::move(list));
}

template <class Visit>
void World::ForEachBehaviour(Object& root, Visit&& visit) {
    auto found = TakeScratch();
    CollectBehaviours(root, found);
    for (auto& ref : found)
        if (Behaviour* b = ref.Get()) visit(*b);
    ReturnScratch(std::move(found));
}

void World::ActiveChanged(Object& object, bool wasActiveInHierarchy) {
    layoutDirty_ = true;
    const bool now = object.ActiveInHierarchy();
    // Switching an object under an inactive parent gives false before and after, so no hook runs.
    if (now == wasActiveInHierarchy) return;
    Scheduler& scheduler = Sequences();
    ForEachBehaviour(object, [&](Behaviour& b) {
        if (!b.GetObject().ActiveInHierarchy() && now) return;  // stays inactive under an inactive parent
        if (now) {
            if (!b.created_) {
                // Inside a batch the hooks wait for it to close, like those of new behaviours.
                if (batchDepth_ == 0) Create(b);
                else pendingCreate_.push_back(&b);
            } else if (b.IsEnabled()) {
                Enable(b);
            }
        } else {
            if (!b.created_) return;
            Disable(b);
            // Stopped after the disabled hook, so that a sequence OnDisable starts for this
            // behaviour is covered too.
            scheduler.StopOwnedBy(&b);
        }
    });
}

void World::BehaviourEnabledChanged(Behaviour& b) {
    // Nothing is lost by leaving early: Create reads the enabled state when its turn comes.
    if (!b.created_) return;
    if (b.IsActiveAndEnabled()) Enable(b);
    else Disable(b);
}

void World::MarkSubtree(Object& o) {
    o.pendingDestroy_ = true;
    for (std::size_t i = 0; i < o.ChildCount(); ++i) MarkSubtree(*o.Child(i));
}

void World::MarkDestroy(Object* object) {
    // A child of a marked object already carries the flag and is not queued; it goes with its
    // ancestor.
    if (object->pendingDestroy_) return;
    // The persistent scene's objects can be destroyed too; only the flag matters here.
    destroyObjects_.push_back(object);
    // Children are flagged so lookups skip them; the subtree is freed as one.
    MarkSubtree(*object);
}

void World::MarkDestroy(Component* component) {
    if (component->pendingDestroy_) return;
    component->pendingDestroy_ = true;
    destroyComponents_.push_back(component);
}

void World::DeliverDestroy(Behaviour& b) {
    Disable(b);
    // OnDestroy is kept for behaviours whose OnCreate ran, and runs once. The scheduler calls
    // below are made either way.
    if (b.created_ && !b.destroyDelivered_) {
        b.destroyDelivered_ = true;
        b.OnDestroy();
    }
    Sequences().StopOwnedBy(&b);
    Sequences().CancelOwnedBy(&b);
}

void World::FlushDestroyed() {
    // Destroyed hooks may mark more objects or components, so the passes repeat until both queues
    // stay empty.
    while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (Component* c : components) {
            // A component whose object goes too is freed with the object.
            if (c->GetObject().pendingDestroy_) continue;
            if (Behaviour* b = c->behaviour_) DeliverDestroy(*b);
            // The token is killed after the hooks have run and before the erase frees the
            // component.
            c->KillToken();
            auto& list = c->GetObject().components_;
            std::erase_if(list, [c](const auto& owned) { return owned.get() == c; });
            layoutDirty_ = true;
        }
        auto objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        // If a child was marked first and its parent after it, both are queued. The child's parent
        // is flagged, so only the parent is kept, and the child is not touched after being freed
        // with it.
        std::vector<Object*> roots;
        for (Object* o : objects)
            if (!o->parent_ || !o->parent_->pendingDestroy_) roots.push_back(o);
        for (Object* o : roots) {
            auto& siblings = o->parent_ ? o->parent_->children_ : o->scene_->roots_;
            auto it = std::find_if(siblings.begin(), siblings.end(), [o](auto& s) { return s.get() == o; });
            if (it == siblings.end()) continue;
            // Ownership leaves the sibling list before the hooks run, so a hook that changes that
            // list cannot invalidate the iterator.
            auto owned = std::move(*it);
            siblings.erase(it);
            DestroyNow(std::move(owned));
        }
    }
    // Entries are removed only here, never during a frame pass, which lets those passes rely on
    // their indices.
    std::erase_if(behaviours_, [](const Ref<Behaviour>& b) { return !b; });
}

// The caller must already have taken the object out of its parent's or scene's list, as the
// unique_ptr requires.
void World::DestroyNow(std::unique_ptr<Object> object) {
    layoutDirty_ = true;
    auto found = TakeScratch();
    CollectBehaviours(*object, found);
    const std::uint64_t revision = treeRevision_;
    // Every disabled hook of the subtree runs before the first destroyed hook.
    for (auto& ref : found)
        if (Behaviour* b = ref.Get()) Disable(*b);
    // The destroyed hooks go to the subtree as it is now; it is walked again only if a
    // disabled hook added components or moved objects.
    if (treeRevision_ != revision) {
        found.clear();
        CollectBehaviours(*object, found);
    }
    // DeliverDestroy calls Disable again; that does nothing unless the behaviour was enabled after
    // the first round.
    for (auto& ref : found)
        if (Behaviour* b = ref.Get()) DeliverDestroy(*b);
    ReturnScratch(std::move(found));
    // Every token of the subtree is killed before the first destructor runs.
    KillTokens(*object);
    object.reset();
}

void World::KillTokens(Object& o) {
    for (auto& c : o.components_) c->KillToken();
    o.KillToken();
    for (auto& child : o.children_) KillTokens(*child);
}

void World::RunFirstFrameHooks() {
    // The count is fixed, so behaviours added by a hook wait for the next pass. Indices are used
    // because such an addition may reallocate the list.
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i].Get();
        // A behaviour skipped while inactive keeps started_ false and gets its first-frame hook in
        // a later pass.
        if (!b || !b->created_ || b->started_ || b->pendingDestroy_ || !b->IsActiveAndEnabled()) continue;
        if (b->GetObject().IsPendingDestroy()) continue;
        b->started_ = true;
        b->OnFirstFrame();
    }
}

void World::RunFrameHooks() {
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i].Get();
        // Asking for started_ ensures that OnFrame never comes before OnFirstFrame.
        if (!b || !b->started_ || b->pendingDestroy_ || !b->IsActiveAndEnabled()) continue;
        if (b->GetObject().IsPendingDestroy()) continue;
        b->OnFrame();
    }
}

void World::RunPause(bool paused) {
    const std::size_t count = behaviours_.size();
    // Only created_ is required, so a behaviour may hear of a pause before its first frame.
    for (std::size_t i = 0; i < count; ++i)
        if (Behaviour* b = behaviours_[i].Get(); b && b->created_ && b->IsActiveAndEnabled()) b->OnAppPause(paused);
}

void World::RunFocus(bool focused) {
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Behaviour* b = behaviours_[i].Get(); b && b->created_ && b->IsActiveAndEnabled()) b->OnAppFocus(focused);
}

std::size_t World::BehaviourCount() const {
    // Freed behaviours leave empty references until the next flush, so the size of the list could
    // be too high.
    return static_cast<std::size_t>(
        std::count_if(behaviours_.begin(), behaviours_.end(), [](auto& b) { return static_cast<bool>(b); }));
}

void World::EnsureLayout() {
    if (!layoutDirty_ || inLayout_) return;
    inLayout_ = true;
    // Cleared before the groups run, so a change made by Arrange asks for another layout;
    // inLayout_ keeps a nested call from starting one now.
    layoutDirty_ = false;
    // The groups run in the order of a walk over the scenes' trees (a parent's groups before
    // its children's), skipping inactive branches; found from the groups themselves, as a
    // board's hundreds of cells hold none.
    std::erase_if(layoutGroups_, [](const Ref<LayoutGroupBase>& g) { return !g; });
    // Each group's path: scene, then each object's index + 1 from the root, 0, component;
    // the paths of all groups share one list that keeps its room between layouts.
    std::vector<std::size_t>& paths = layoutPaths_;
    std::vector<LayoutEntry>& entries = layoutEntries_;
    paths.clear();
    entries.clear();
    for (const Ref<LayoutGroupBase>& ref : layoutGroups_) {
        LayoutGroupBase* group = ref.Get();
        Object& owner = group->GetObject();
        const auto& components = owner.Components();
        const auto component =
            std::find_if(components.begin(), components.end(), [group](const auto& c) { return c.get() == group; });
        if (component == components.end()) continue;
        const std::size_t begin = paths.size();
        // The path is written backwards and reversed later. Component 2 on the second child of
        // root 3 in scene 0 pushes 2, 0, 2, 3, 0 and becomes 0, 3, 2, 0, 2. Component 1 on the
        // root itself becomes 0, 3, 0, 1 and sorts first, as 0 is less than 2 in third place.
        paths.push_back(static_cast<std::size_t>(component - components.begin()));
        paths.push_back(0);
        bool reached = true;
        const Object* node = &owner;
        for (; node->Parent(); node = node->Parent()) {
            const Object& parent = *node->Parent();
            std::size_t index = 0;
            while (index < parent.ChildCount() && parent.Child(index) != node) ++index;
            reached = reached && node->ActiveSelf() && index < parent.ChildCount();
            paths.push_back(index + 1);
        }
        const Scene* scene = node->GetScene();
        const auto sceneAt = std::find(scenes_.begin(), scenes_.end(), scene);
        std::size_t root = 0;
        if (reached && node->ActiveSelf() && sceneAt != scenes_.end())
            while (root < scene->RootCount() && scene->Root(root) != node) ++root;
        if (!reached || !node->ActiveSelf() || sceneAt == scenes_.end() || root == scene->RootCount()) {
            // Cuts off the path of a group that is inactive or outside the listed scenes, leaving
            // nothing in the shared list.
            paths.resize(begin);
            continue;
        }
        paths.push_back(root);
        paths.push_back(static_cast<std::size_t>(sceneAt - scenes_.begin()));
        std::reverse(paths.begin() + static_cast<std::ptrdiff_t>(begin), paths.end());
        // Offsets are stored, not iterators, because later groups may make the path list
        // reallocate.
        entries.push_back({begin, paths.size() - begin, group});
    }
    const auto pathOf = [&paths](const LayoutEntry& e) {
        return std::pair{paths.begin() + static_cast<std::ptrdiff_t>(e.begin),
                         paths.begin() + static_cast<std::ptrdiff_t>(e.begin + e.length)};
    };
    std::sort(entries.begin(), entries.end(), [&pathOf](const LayoutEntry& a, const LayoutEntry& b) {
        const auto [aFrom, aTo] = pathOf(a);
        const auto [bFrom, bTo] = pathOf(b);
        return std::lexicographical_compare(aFrom, aTo, bFrom, bTo);
    });
    // Enabled is checked at each group's turn, so one switched off by an earlier Arrange is
    // skipped.
    for (const LayoutEntry& entry : entries)
        if (entry.group->IsEnabled()) entry.group->Arrange(entry.group->GetObject());
    inLayout_ = false;
}

std::vector<Object*> World::DrawOrder() {
    struct Entry {
        int layer;
        std::size_t sequence;
        Object* object;
    };
    std::vector<Entry> entries;
    std::function<void(Object&, int)> walk = [&](Object& o, int layer) {
        if (!o.ActiveSelf() || o.pendingDestroy_) return;
        // The layer set here passes down to the children until one overrides it again.
        if (auto* own = o.GetComponent<DrawLayer>(); own && own->overrideSorting && own->IsEnabled())
            layer = own->order;
        entries.push_back({layer, entries.size(), &o});
        for (std::size_t i = 0; i < o.ChildCount(); ++i) walk(*o.Child(i), layer);
    };
    for (Scene* scene : scenes_)
        for (std::size_t i = 0; i < scene->RootCount(); ++i) walk(*scene->Root(i), 0);
    // Stability keeps the walk's order within a layer. A root in layer 0 whose first child has
    // order 5 and second child none is drawn as root, second child, first child.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.layer < b.layer; });
    std::vector<Object*> order;
    order.reserve(entries.size());
    for (auto& e : entries) order.push_back(e.object);
    return order;
}

}  // namespace engine
