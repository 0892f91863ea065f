#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

// Shows the clock's display while the player's "Clock" switch is on and hides it while it is
// off; the clock itself keeps counting either way.
class ClockSwitch final : public engine::Behaviour {
public:
    // Set up in the scene: the parts of the display.
    std::vector<engine::Ref<engine::Object>> clockParts;

protected:
    void OnFrame() override;
};
