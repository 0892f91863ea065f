/*
 * Adds root objects to a scene and finds active objects by name, taking the roots in list order
 * and each tree depth first, with a parent tested before its children.
 */
#include "engine/core/Scene.h"

#include "engine/core/World.h"

namespace engine {

Scene::~Scene() = default;

Object* Scene::CreateRoot(std::string name) {
    roots_.push_back(std::unique_ptr<Object>(new Object(std::move(name), this, nullptr)));
    world_.MarkLayoutDirty();
    return roots_.back().get();
}

namespace {
Object* FindIn(Object& object, const std::string& name) {
    // An inactive or doomed object hides its whole subtree, so testing each object's own flag on
    // the way down is enough.
    if (!object.ActiveSelf() || object.IsPendingDestroy()) return nullptr;
    if (object.Name() == name) return &object;
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        if (Object* found = FindIn(*object.Child(i), name)) return found;
    return nullptr;
}
}  // namespace

Object* Scene::FindActive(const std::string& name) const {
    for (auto& root : roots_)
        if (Object* found = FindIn(*root, name)) return found;
    return nullptr;
}

}  // namespace engine
