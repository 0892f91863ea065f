#pragma once

#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class SoupGenerator;

// Creates, places, sizes and removes the selection lines drawn over the board.
class LineController final : public engine::Behaviour {
public:
    // Set up in the scene.
    engine::Ref<SoupGenerator> soupGenerator;
    engine::Ref<engine::Object> lineContainer;
    // Thickness (and length over one letter), and the length of each further letter on a row
    // or column, in the line container's units; indexed by board size.
    std::array<float, 4> lineBaseSize{100, 80, 60, 40};
    std::array<float, 4> lineExtraWidth{108, 72, 54, 44};

    engine::Ref<engine::Object> activeLine;
    std::vector<engine::Ref<engine::Object>> lines;

    void CreateLine();
    // Places the active line between two cell centres (canvas units, y upwards) for
    // `letterCount` letters.
    void SetActiveLinePosition(engine::Vec3 startPosition, engine::Vec3 endPosition, int letterCount);
    void DestroyActiveLine();
    void DestroyLines();
};
