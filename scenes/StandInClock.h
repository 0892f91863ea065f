#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "sdk/sim/Timeline.h"

namespace scenes {

// Owns the platform stand-ins' timeline for the run and ticks it once a frame. It sits on the
// persistent managers before the behaviours that call the stand-ins; a second copy (a later
// splash) leaves the first one's timeline in place.
class StandInClock final : public engine::Behaviour {
protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    std::unique_ptr<sdk::sim::Timeline> timeline_;
};

}  // namespace scenes
