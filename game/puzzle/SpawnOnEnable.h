#pragma once

#include <string>

#include "engine/core/Behaviour.h"

// Plays an animator trigger of its object each time it is enabled, after `delay` seconds, and
// again every `repeatEvery` seconds while enabled (never when 0), for `repeatFor` seconds
// after the first (0: for as long as it is enabled). For lively decorations.
class SpawnOnEnable final : public engine::Behaviour {
public:
    std::string trigger = "spawn";
    double delay = 0;
    std::string repeatTrigger = "pop";
    double repeatEvery = 0;
    double repeatFor = 0;

protected:
    void OnEnable() override;

private:
    engine::Sequence Play();
};
