#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "game/texts/Texts.h"

// Holds the text table the game manager loads at start.
class GameTextsContainer final : public engine::Behaviour {
public:
    // Loads the "Texts" resource into texts_.
    void Init();
    std::unique_ptr<Texts::Texts> texts_;
};
