#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/PoolAllocator.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"

namespace engine {

class Scene;
class World;

namespace detail {
// One address per type, as a cheap exact-type key.
template <class T>
const void* TypeKey() {
    static const char key = 0;
    return &key;
}
// Whether a component added as type `exact` is also a `query`: found by dynamic_cast the
// first time a pair is asked and remembered, as it holds for every object of that type.
bool IsA(Component& component, const void* query, bool (*decide)(Component&));
}  // namespace detail

// The component as a T, or none.
template <class T>
T* ComponentAs(Component& component) {
    const void* query = detail::TypeKey<T>();
    if (component.typeKey_ == query) {
        if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(&component);
        else return dynamic_cast<T*>(&component);
    }
    if (!detail::IsA(component, query, [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; })) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(&component);
    else return dynamic_cast<T*>(&component);
}

// A named node of a scene's tree: an active flag, children in order, a rectangle and
// components. Created through Scene::CreateRoot, CreateChild or Instantiate; removed with
// Destroy at the end of the frame.
class Object final : public Trackable {
public:
    using ComponentList = std::vector<std::unique_ptr<Component>, PoolAllocator<std::unique_ptr<Component>>>;
    using ChildList = std::vector<std::unique_ptr<Object>, PoolAllocator<std::unique_ptr<Object>>>;

    ~Object() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    // Runs the enabled/disabled hooks of the behaviours whose state changes and stops the
    // timed sequences of behaviours whose object leaves the active hierarchy.
    void SetActive(bool active);

    Object* Parent() const { return parent_; }
    Scene* GetScene() const { return scene_; }
    // The world of this object's scene: its lifecycle and the app's services.
    World& GetWorld() const;
    std::size_t ChildCount() const { return children_.size(); }
    Object* Child(std::size_t index) const { return children_[index].get(); }
    // The first direct child with this name, or none.
    Object* FindChild(const std::string& name) const;
    // The first object with this name in this subtree (this object excluded), or none.
    Object* FindDescendant(const std::string& name) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);

    // A new empty child at the end of the children.
    Object* CreateChild(std::string name);

    RectTransform rect;
    // This object's rectangle in canvas units, after layout.
    Rect WorldRect() const;
    // The pivot's position in canvas units, after layout.
    Vec3 WorldPosition() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        static_cast<Component*>(raw)->typeKey_ = detail::TypeKey<T>();
        Attach(std::move(component));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->pendingDestroy_)
                if (auto* t = ComponentAs<T>(*c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (auto& c : components_)
            if (!c->pendingDestroy_)
                if (auto* t = ComponentAs<T>(*c)) found.push_back(t);
        return found;
    }
    // The first component of that type on this object or an ancestor.
    template <class T>
    T* GetComponentInParents() const {
        for (const Object* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const ComponentList& Components() const { return components_; }

    // Keeps this root object (and its subtree) alive across scene changes.
    void SurviveSceneChanges();
    bool IsPendingDestroy() const { return pendingDestroy_; }

private:
    friend class Scene;
    friend class World;
    Object(std::string name, Scene* scene, Object* parent);
    void Attach(std::unique_ptr<Component> component);
    void SetSceneRecursive(Scene* scene);
    // This object's rectangle, its ancestors laid out in `canvas`.
    Rect RectWithin(Rect canvas) const;

    std::string name_;
    bool activeSelf_ = true;
    bool pendingDestroy_ = false;
    Scene* scene_ = nullptr;
    Object* parent_ = nullptr;
    ChildList children_;
    ComponentList components_;
};

// Removes an object (with its subtree) or a component at the end of the frame.
void Destroy(Object* object);
void Destroy(Component* component);

}  // namespace engine
