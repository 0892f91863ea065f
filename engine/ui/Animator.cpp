/*
 * Keeps triggers in the order they were set, each stamped with the world's game time; Count scans
 * them all, so repeats of a name add up.
 */
#include "engine/ui/Animator.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/services/Clock.h"

namespace engine {

void Animator::SetTrigger(const std::string& name) { triggers_.push_back({name, GetObject().GetWorld().Time().now}); }

int Animator::Count(const std::string& name) const {
    return static_cast<int>(
        std::count_if(triggers_.begin(), triggers_.end(), [&](const Trigger& t) { return t.name == name; }));
}

}  // namespace engine
