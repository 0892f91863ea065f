#pragma once

#include "engine/core/Component.h"

namespace engine {

// Gives an object its own drawing layer instead of the one inherited from its container.
// The world reads it when it orders objects for drawing.
class DrawLayer final : public Component {
public:
    bool overrideSorting = true;
    int order = 0;
};

}  // namespace engine
