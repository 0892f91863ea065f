/*
 * Turns a permitted press into a click, storing its time before onClick is raised so that handlers
 * already see it.
 */
#include "engine/ui/Button.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/services/Clock.h"

namespace engine {

bool Button::Press() {
    if (!interactable || !IsActiveAndEnabled()) return false;
    lastPress_ = GetObject().GetWorld().Time().now;
    onClick.Raise();
    return true;
}

}  // namespace engine
