#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

// Hands out the colours of the selection lines from a shuffled cycle over the palette; the
// cycle moves on only when a word is found. A single instance; its object survives scene
// changes, so the cycle runs on from board to board.
class ColorController final : public engine::Behaviour {
public:
    static inline engine::ClassWide<engine::Ref<ColorController>> Instance{};

    std::vector<engine::Color> colors;       // the palette, set up in the scene
    std::vector<std::int32_t> colorIndexes;  // the current cycle
    std::int32_t actualIndex = 0;

    engine::Color GetActualColor() const;
    void SetNextColor();
    // The current colour of the live instance; white without one.
    static engine::Color CurrentColor();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void SetColorIndexes();
};
