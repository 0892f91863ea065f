#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class ClueController;

// The press handlers of the in-game buttons: new board, settings and hint.
class UIButtons final : public engine::Behaviour {
public:
    // The hint button's controller, set up in the scene (the families profile's free hint).
    engine::Ref<ClueController> clueController;

    void ResetButton();
    void SettingsButton();
    void ClueButton();

private:
    engine::Sequence ResetAfterPress();
};
