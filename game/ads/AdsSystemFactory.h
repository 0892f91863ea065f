#pragma once

#include "game/ads/AdEnums.h"

namespace engine {
class Object;
}

namespace Vantorel {

class IAdsSystem;

// Makes the real adapter of a network as a component of `on`: the one place that knows the
// concrete adapters, so that the manager's own files do not include them.
class AdsSystemFactory {
public:
    static IAdsSystem* Create(engine::Object& on, AdNetwork network);
};

}  // namespace Vantorel
