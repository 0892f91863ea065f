#pragma once

#include "engine/core/Behaviour.h"

namespace scenes {

// Keeps the puzzle clear of the banner: when the banner at the bottom (or top) is taller than
// the free margin below the buttons (or above the top bar), the puzzle moves away from it by
// the difference, as far as the margin on the other side allows.
class BannerSpace final : public engine::Behaviour {
public:
    // The lowest and highest edges of the puzzle's controls, in canvas units from the centre.
    float lowestEdge = 0;
    float highestEdge = 0;

protected:
    void OnFrame() override;
};

}  // namespace scenes
