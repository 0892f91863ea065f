/*
 * Turns an accepted press into recorded times and a click event.
 */
#include "engine/ui/Button.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/services/Clock.h"

namespace engine {

bool Button::Press() {
    if (!interactable || !IsActiveAndEnabled()) return false;
    lastPress_ = GetObject().GetWorld().Time().now;
    // A negative pointer-down time means none was recorded, so the press begins now.
    pressBegan_ = pointerDownAt_ >= 0 ? pointerDownAt_ : lastPress_;
    pointerDownAt_ = -1;
    // Raised last, so handlers see the times already updated.
    onClick.Raise();
    return true;
}

}  // namespace engine
