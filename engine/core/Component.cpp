/*
 * Keeps a component's enabled flag and calls the EnabledChanged hook, after storing it, only on
 * real changes.
 */
#include "engine/core/Component.h"

#include "engine/core/Object.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    EnabledChanged();
}

bool Component::IsActiveAndEnabled() const { return enabled_ && object_ && object_->ActiveInHierarchy(); }

}  // namespace engine
