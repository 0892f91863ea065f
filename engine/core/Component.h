#pragma once

#include "engine/core/Ref.h"

namespace engine {

class Object;

// Anything attached to an object: images, labels, buttons, sound sources, behaviours.
// Owned by its object; removed at the end of the frame by Destroy.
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
    Object* object_ = nullptr;
    bool enabled_ = true;
    bool pendingDestroy_ = false;
};

}  // namespace engine
