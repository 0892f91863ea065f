#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

namespace scenes {

// Keeps the puzzle's rows (top bar, board, word list, size and button bars) clear of the
// banner: while a banner is on screen and taller than the free margin on its side, the rows
// are spread evenly over the band the banner leaves free; without one they go back to their
// places.
class BannerSpace final : public engine::Behaviour {
public:
    // The rows from the top of the screen to the bottom, all children of this object.
    std::vector<engine::Ref<engine::Object>> rows;

protected:
    void OnFrame() override;

private:
    void Remember();

    std::vector<float> home_;  // each row's own vertical offset
    // What the rows were last laid out for.
    float laidOutBanner_ = -1;
    bool laidOutTop_ = false;
    float laidOutCanvas_ = 0;
};

}  // namespace scenes
