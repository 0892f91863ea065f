#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

// A pressable control: a press and release on its touch area (or a press command) raises
// `onClick` while it is interactable.
class Button final : public Component {
public:
    Event<> onClick;
    bool interactable = true;

    // Clicks as the player would; false when the button is not interactable or not active.
    bool Press();
    // Game time of the last click (a backend uses it for a press animation).
    double LastPressTime() const { return lastPress_; }

private:
    double lastPress_ = -1;
};

}  // namespace engine
