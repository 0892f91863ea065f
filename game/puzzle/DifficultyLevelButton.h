#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/puzzle/SoupGenerator.h"

// A board-size button: shows whether its size is the chosen one and, pressed, starts a new
// board of its size.
class DifficultyLevelButton final : public engine::Behaviour {
public:
    // Set up in the scene.
    SoupGenerator::LevelDifficulty levelDifficulty = SoupGenerator::LevelDifficulty::_9x9;
    engine::Ref<engine::Image> buttonImage;
    engine::Color selectedColor = engine::Color::White();
    engine::Color normalColor = engine::Color::White();

    void SelectDifficultyLevel();

protected:
    void OnEnable() override;
};
