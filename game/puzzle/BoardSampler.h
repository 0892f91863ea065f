#pragma once

#include <cstdint>
#include <vector>

#include "engine/services/Random.h"
#include "game/puzzle/BlockList.h"
#include "game/puzzle/FamilyOrder.h"
#include "game/puzzle/LetterGrid.h"
#include "game/texts/LanguageCode.h"

namespace puzzle {

// One board as the puzzle builds it, and what its screen found.
struct SampledBoard {
    LetterGrid grid;
    int hitsBeforeScreen = 0;  // runs over a filler cell that spelled a blocked word when filled
    ScreenOutcome screened;
};

// Builds boards the way the puzzle does, without a scene: the words of one family of the
// list placed, the rest filled from the language's filler letters, then screened against
// the block list (when one is given). For the checks and tools that look at many boards.
// Each board takes a family at random and its words in random order.
class BoardSampler {
public:
    BoardSampler(Families families, Texts::LanguageCode language, const BlockList* blocked, std::uint32_t seed);

    SampledBoard Next(int side);

private:
    Families families_;
    std::u32string alphabet_;
    const BlockList* blocked_;
    engine::Random rng_;
};

}  // namespace puzzle
