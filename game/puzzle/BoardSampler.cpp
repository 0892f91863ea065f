/*
 * Produces boards one after another from a single random generator: it picks a family, places its
 * words, fills the gaps and screens the result. Since the generator runs on between calls, a board
 * depends on the seed and on the boards drawn before it.
 */
#include "game/puzzle/BoardSampler.h"

#include "engine/services/Utf8.h"
#include "game/puzzle/FillerAlphabets.h"
#include "game/puzzle/WordPlacement.h"

namespace puzzle {

// `blocked` is kept as a pointer, so the list must outlive the sampler; null turns screening off.
// A language outside the table uses the alphabet at index 0.
BoardSampler::BoardSampler(Families families, Texts::LanguageCode language, const BlockList* blocked,
                           std::uint32_t seed)
    : families_(std::move(families)),
      alphabet_(engine::Utf8::Decode(kFillerAlphabets[static_cast<std::size_t>(
          Texts::Index(language) >= 0 && Texts::Index(language) < Texts::kLanguageCount ? Texts::Index(language)
                                                                                        : 0)])),
      blocked_(blocked),
      rng_(seed) {}

SampledBoard BoardSampler::Next(int side) {
    SampledBoard board{LetterGrid(side), 0, {}};
    if (families_.empty()) return board;
    const Family& family = families_[static_cast<std::size_t>(rng_.Range(0, static_cast<int>(families_.size())))];
    // Both functions refer to locals of this call, so the supply must not be kept beyond it.
    const WordSupply supply{
        [&](bool) { return family[static_cast<std::size_t>(rng_.Range(0, static_cast<int>(family.size())))]; },
        [&] { return family; }};
    PutWordsInGrid(board.grid, supply, rng_);
    const std::vector<CellPos> filled = FillEmptyLetters(board.grid, alphabet_, rng_);
    if (!blocked_) return board;
    std::vector<bool> filler(static_cast<std::size_t>(side * side), false);
    for (CellPos at : filled) filler[static_cast<std::size_t>(at.x * side + at.y)] = true;
    // Counted before screening, which changes the grid.
    board.hitsBeforeScreen = static_cast<int>(FindBlockedWords(board.grid, filler, *blocked_).size());
    if (board.hitsBeforeScreen > 0)
        board.screened = ScreenFillerLetters(board.grid, filled, *blocked_, alphabet_, rng_);
    return board;
}

}  // namespace puzzle
