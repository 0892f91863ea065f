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
    // Game time at which the last click's touch began: when the pointer went down on the
    // button, or the click itself for a press without a pointer.
    double PressBeganAt() const { return pressBegan_; }
    // The pointer went down on the button (the input system tells it).
    void BeginPress(double now) { pointerDownAt_ = now; }

private:
    double lastPress_ = -1;
    double pressBegan_ = -1;
    double pointerDownAt_ = -1;
};

}  // namespace engine
