#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"

// What the celebration of a finished board says: the board's time and the best time of its
// size, or, when the board beat the best, the new-best part of the card (its own text, more
// stars) with its own sound. With the clock hidden it says neither; the best is still kept.
class CelebrationCard final : public engine::Behaviour {
public:
    // Set up in the scene.
    engine::Ref<engine::Object> timeRow;  // "Time" and timeText
    engine::Ref<engine::TextLabel> timeText;
    engine::Ref<engine::Object> bestRow;  // "Best" and bestText
    engine::Ref<engine::TextLabel> bestText;
    engine::Ref<engine::Object> newBest;  // "New best time!" and its stars

    // Fills the card for a board finished after `seconds` of play (as the clock shows them)
    // and plays the celebration's sound: the new-best one when the board beat the best.
    void Show(double seconds);
};
