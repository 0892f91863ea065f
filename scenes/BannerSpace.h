#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}
class SoupGenerator;

namespace scenes {

// Keeps the puzzle's rows (top bar, board, word list, size and button bars) clear of the
// banner without ever moving a cell under a finger. The rows keep room for the banner at the
// height it will take (the ads manager's banner height, whether or not one is loaded yet):
// when that is taller than the free margin on its side, they are spread evenly over the band
// the banner leaves free. The layout follows changes only while no board is in play (before
// its cells are built) or when the screen itself changes; a banner the rows have no room for
// waits for the next board (see Fits).
class BannerSpace final : public engine::Behaviour {
public:
    // The rows from the top of the screen to the bottom, all children of this object.
    std::vector<engine::Ref<engine::Object>> rows;
    // The board: once it has cells, the rows hold still.
    engine::Ref<SoupGenerator> board;

    // Whether a banner `height` canvas units tall, at the top or the bottom, is clear of the
    // rows of the puzzle on screen; true when no puzzle is on screen.
    static bool Fits(float height, bool top);

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void Remember();
    void LayOut(float banner, bool top, float canvas);

    static inline engine::ClassWide<engine::Ref<BannerSpace>> current_{};

    std::vector<float> home_;  // each row's own vertical offset
    // What the rows were last laid out for, and the room they leave on that side.
    float laidOutBanner_ = -1;
    bool laidOutTop_ = false;
    float laidOutCanvas_ = 0;
    float room_ = 0;
};

}  // namespace scenes
