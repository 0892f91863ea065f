/*
 * Implements the nodes of a scene's tree: searching and reordering children, computing rectangles,
 * attaching components and moving a root to the persistent scene. An object is owned by its
 * parent's child list or, for a root, by its scene's root list, so sibling code first picks
 * between the two. Activation, layout and destruction are passed on to the world, and Destroy only
 * marks its target there. Rectangles are not stored but worked out from the root down on request.
 */
#include "engine/core/Object.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <utility>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/services/Log.h"

namespace engine {

Object::Object(std::string name, Scene* scene, Object* parent)
    : name_(std::move(name)), scene_(scene), parent_(parent) {}

Object::~Object() = default;

World& Object::GetWorld() const { return scene_->GetWorld(); }

bool Object::ActiveInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void Object::SetActive(bool active) {
    if (active == activeSelf_) return;
    // Read before the flag changes, so the world can compare the old hierarchy state with the new
    // one; under an inactive parent both are false.
    const bool was = ActiveInHierarchy();
    activeSelf_ = active;
    GetWorld().ActiveChanged(*this, was);
}

Object* Object::FindChild(const std::string& name) const {
    for (auto& child : children_)
        if (child->name_ == name && !child->pendingDestroy_) return child.get();
    return nullptr;
}

Object* Object::FindDescendant(const std::string& name) const {
    for (auto& child : children_) {
        // An object marked for destruction hides its whole subtree. The search is depth first, so
        // a match deep under the first child wins over a direct second child.
        if (child->pendingDestroy_) continue;
        if (child->name_ == name) return child.get();
        if (Object* found = child->FindDescendant(name)) return found;
    }
    return nullptr;
}

int Object::SiblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return -1;
}

void Object::SetSiblingIndex(int index) {
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    const int from = SiblingIndex();
    if (from < 0) return;
    // The index is the final position, counted after removal: moving 0 to 2 turns A B C D into B C
    // A D, and 9 is clamped to 3.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    auto self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + index, std::move(self));
    GetWorld().MarkLayoutDirty();
    GetWorld().TreeChanged();
}

Object* Object::CreateChild(std::string name) {
    children_.push_back(std::unique_ptr<Object>(new Object(std::move(name), scene_, this)));
    GetWorld().MarkLayoutDirty();
    return children_.back().get();
}

Rect Object::WorldRect() const {
    World& world = GetWorld();
    world.EnsureLayout();
    return RectWithin(world.CanvasRect());
}

namespace {
// A rectangle laid out by its anchors, pivot, position and size inside `parent`.
Rect LayOut(const RectTransform& rect, Rect parent) {
    const Vec2 parentMin = parent.Min();
    const Vec2 parentSize = parent.Size();
    const Vec2 anchorLo = parentMin + parentSize * rect.anchorMin;
    const Vec2 anchorHi = parentMin + parentSize * rect.anchorMax;
    // The size is added to the span between the anchors. In a parent 100 wide, anchors 0 and 1
    // with size -20 give 80; with pivot 0.5 and position 0 the left edge is 50 - 40 = 10.
    const Vec2 size = (anchorHi - anchorLo) + rect.size;
    const Vec2 reference{Lerp(anchorLo.x, anchorHi.x, rect.pivot.x), Lerp(anchorLo.y, anchorHi.y, rect.pivot.y)};
    const Vec2 pivot = reference + rect.position;
    const Vec2 min = pivot - size * rect.pivot;
    return {min.x, min.y, size.x, size.y};
}
}  // namespace

Rect Object::RectWithin(Rect canvas) const {
    // From the root down, each rectangle in its parent's; a chain deeper than the buffer lays
    // out its upper part first.
    constexpr int kChain = 32;
    const Object* chain[kChain];
    int depth = 0;
    const Object* above = this;
    for (; above && depth < kChain; above = above->parent_) chain[depth++] = above;
    // At 40 levels the buffer holds the lowest 32, and the recursive call lays out the upper 8 to
    // give their starting rectangle.
    Rect r = above ? above->RectWithin(canvas) : canvas;
    while (depth > 0) r = LayOut(chain[--depth]->rect, r);
    return r;
}

Vec3 Object::WorldPosition() const {
    const Rect r = WorldRect();
    return {r.x + r.width * rect.pivot.x, r.y + r.height * rect.pivot.y, rect.z};
}

bool detail::IsA(Component& component, const void* query, bool (*decide)(Component&)) {
    // Without a recorded type there is no key to remember the answer under, so the cast runs each
    // time.
    if (!component.typeKey_) return decide(component);
    struct PairHash {
        std::size_t operator()(const std::pair<const void*, const void*>& p) const noexcept {
            return std::hash<const void*>()(p.first) * 31 + std::hash<const void*>()(p.second);
        }
    };
    // A small direct-mapped table in front of the map: lookups repeat the same few pairs.
    struct Line {
        const void* exact = nullptr;
        const void* query = nullptr;
        bool result = false;
    };
    // Both tables are per thread, so they need no lock.
    thread_local std::array<Line, 64> recent{};
    Line& line = recent[PairHash()({component.typeKey_, query}) % recent.size()];
    // Different pairs can share a line, so both keys are compared. An unused line holds a null
    // exact type, which cannot match here.
    if (line.exact == component.typeKey_ && line.query == query) return line.result;
    thread_local std::unordered_map<std::pair<const void*, const void*>, bool, PairHash> known;
    auto [it, added] = known.try_emplace({component.typeKey_, query}, false);
    if (added) it->second = decide(component);
    line = {component.typeKey_, query, it->second};
    return it->second;
}

void Object::Attach(std::unique_ptr<Component> component) {
    // Set before the world is told, because GetObject dereferences this pointer.
    component->object_ = this;
    Component* raw = component.get();
    components_.push_back(std::move(component));
    GetWorld().ComponentAdded(raw);
}

void Object::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) child->SetSceneRecursive(scene);
}

void Object::SurviveSceneChanges() {
    if (parent_) {
        Log::Warning("Only a root object can survive scene changes: " + name_);
        return;
    }
    Scene& persistent = GetWorld().GetSceneManager().Persistent();
    if (scene_ == &persistent) return;
    auto& roots = scene_->roots_;
    auto it = std::find_if(roots.begin(), roots.end(), [this](auto& r) { return r.get() == this; });
    if (it == roots.end()) return;
    // Ownership is taken out first; erasing a slot that still held it would destroy this object.
    auto self = std::move(*it);
    roots.erase(it);
    persistent.roots_.push_back(std::move(self));
    SetSceneRecursive(&persistent);
    GetWorld().TreeChanged();
}

void Destroy(Object* object) {
    if (object) object->GetWorld().MarkDestroy(object);
}

// The world is reached through the owning object, so the component must already be attached.
void Destroy(Component* component) {
    if (component) component->GetObject().GetWorld().MarkDestroy(component);
}

}  // namespace engine
