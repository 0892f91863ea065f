#pragma once

#include "engine/core/Behaviour.h"

// Keeps the screen awake for the rest of the run once it is first enabled.
class NeverSleepPhone final : public engine::Behaviour {
protected:
    void OnEnable() override;

private:
    bool done_ = false;
};
