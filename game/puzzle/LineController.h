#pragma once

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
    engine::Ref<engine::Object> activeLine;
    std::vector<engine::Ref<engine::Object>> lines;

    void CreateLine();
    // Places the active line between two cell centres (canvas units, y upwards) for
    // `letterCount` letters, sized by the current board size (puzzle::kBoardSizes).
    void SetActiveLinePosition(engine::Vec3 startPosition, engine::Vec3 endPosition, int letterCount);
    void DestroyActiveLine();
    void DestroyLines();
};
