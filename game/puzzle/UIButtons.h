#pragma once

#include "engine/core/Behaviour.h"

// The press handlers of the in-game buttons: new board, settings and hint.
class UIButtons final : public engine::Behaviour {
public:
    void ResetButton();
    void SettingsButton();
    void ClueButton();

private:
    engine::Sequence ResetAfterPress();
};
