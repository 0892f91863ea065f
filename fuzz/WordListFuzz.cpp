// A word list (or a stored order) over any text: read it, build a board from it, and check
// that every placed word still reads along its cells once the filler letters are in.
//
// The first byte picks the language and the board size, the next four the seed; the rest is
// the list.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/services/Random.h"
#include "engine/services/Utf8.h"
#include "game/puzzle/FamilyOrder.h"
#include "game/puzzle/LetterGrid.h"
#include "game/puzzle/WordList.h"
#include "game/puzzle/WordPlacement.h"
#include "game/puzzle/WordText.h"

namespace {
void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "WordListFuzz: %s\n", what);
    std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 5) return 0;
    const auto language = static_cast<Texts::LanguageCode>(data[0] % Texts::kLanguageCount);
    const int level = (data[0] / Texts::kLanguageCount) % 4;
    const std::uint32_t seed = data[1] | (data[2] << 8) | (data[3] << 16) | (static_cast<std::uint32_t>(data[4]) << 24);
    const std::string text(reinterpret_cast<const char*>(data + 5), size - 5);

    // The stored form splits and joins back to the same text.
    Check(puzzle::FamiliesToText(puzzle::RawWordsToFamiliesArray(text)) == text, "the stored form does not round-trip");

    puzzle::Families families = puzzle::ReadWordList(text, language);
    for (const puzzle::Family& family : families) {
        Check(!family.empty(), "an empty family was kept");
        for (const std::string& word : family)
            Check(!word.empty() && puzzle::WordFault(word, language).empty(), "an unplayable word was kept");
    }
    Check(families.empty() || !puzzle::IsDamaged(families), "a read list counts as damaged");
    if (families.empty()) return 0;

    engine::Random rng(seed);
    families = puzzle::RandomizeFamilies(std::move(families), true, rng);
    int familyIndex = -1;
    std::vector<int> wordIndex(families.size(), -1);
    const puzzle::WordSupply supply{
        [&](bool nextFamily) {
            familyIndex = puzzle::NextFamilyIndex(families, familyIndex, nextFamily, rng);
            puzzle::Family& family = families[static_cast<std::size_t>(familyIndex)];
            int& at = wordIndex[static_cast<std::size_t>(familyIndex)];
            at = puzzle::NextWordIndex(family, at, rng);
            return family[static_cast<std::size_t>(at)];
        },
        [&] { return families[static_cast<std::size_t>(familyIndex)]; },
    };
    puzzle::LetterGrid grid(puzzle::BoardSide(level));
    const puzzle::PlacementOutcome outcome = puzzle::PutWordsInGrid(grid, supply, rng);
    puzzle::FillEmptyLetters(grid, puzzle::WordLetters(language), rng);

    for (int x = 0; x < grid.Side(); ++x)
        for (int y = 0; y < grid.Side(); ++y) Check(grid.At(x, y) != puzzle::kEmptyCell, "a cell stayed empty");
    for (const puzzle::PlacedWord& placed : outcome.placed) {
        const std::u32string letters = engine::Utf8::Decode(placed.text);
        Check(letters.size() == placed.cells.size(), "a word has not as many cells as letters");
        for (std::size_t i = 0; i < letters.size(); ++i)
            Check(grid.At(placed.cells[i].x, placed.cells[i].y) == letters[i], "a placed word no longer reads");
    }
    return 0;
}
