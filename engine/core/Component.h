#pragma once

#include "engine/core/Ref.h"

namespace engine {

class Object;

// Anything attached to an object: images, labels, buttons, sound sources, behaviours.
// Owned by its object; removed at the end of the frame by Destroy.
class Behaviour;
class Component;
class LayoutGroupBase;
namespace detail {
bool IsA(Component& component, const void* query, bool (*decide)(Component&));
}

class Component : public Trackable {
public:
    ~Component() override = default;

    Object& GetObject() const { return *object_; }
    bool IsEnabled() const { return enabled_; }
    // Behaviours hear this as their enabled/disabled hooks.
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

protected:
    Component() = default;
    virtual void EnabledChanged() {}

private:
    friend class Object;
    friend class World;
    friend class Behaviour;
    friend class LayoutGroupBase;
    friend bool detail::IsA(Component& component, const void* query, bool (*decide)(Component&));
    template <class T>
    friend T* ComponentAs(Component& component);
    Object* object_ = nullptr;
    // The exact type this component was added as, and what it is to the world (set by the
    // Behaviour and LayoutGroupBase constructors), so hot paths need no dynamic_cast.
    const void* typeKey_ = nullptr;
    Behaviour* behaviour_ = nullptr;
    LayoutGroupBase* layoutGroup_ = nullptr;
    bool enabled_ = true;
    bool pendingDestroy_ = false;
};

}  // namespace engine
