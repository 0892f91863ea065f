// Plays many 6x6 boards over each shipped word list, through the game's own family walk and
// word placement, and counts the boards that end up with all six words. A family with too few
// short words, or whose words contain one another, spends its placement budget and leaves a
// board short of words.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/services/Random.h"
#include "engine/services/Utf8.h"
#include "game/puzzle/FamilyOrder.h"
#include "game/puzzle/LetterGrid.h"
#include "game/puzzle/WordPlacement.h"
#include "game/puzzle/WordText.h"

#ifndef SOPA_SOURCE_ASSETS_DIR
#define SOPA_SOURCE_ASSETS_DIR "assets"
#endif

namespace {

constexpr int kBoards = 2000;
constexpr int kSmallestSide = 6;
// Boards out of every thousand that must hold all their words.
constexpr int kFullPerMille = 995;
// A fixed seed keeps the count the same from run to run.
constexpr std::uint32_t kSeed = 20261223;

const char* const kLanguages[] = {"EN", "ES", "FR", "PT", "RU", "DE", "IT", "ID", "PO", "TU", "UK"};

std::string ReadList(const std::string& name) {
    std::ifstream in(std::string(SOPA_SOURCE_ASSETS_DIR) + "/words/" + name + ".txt", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Contains(const std::u32string& longer, const std::u32string& shorter) {
    return longer.find(shorter) != std::u32string::npos;
}

// Whether one word holds the other, read forwards or backwards: the player would find the
// shorter one inside the longer one.
bool Overlaps(const std::u32string& a, const std::u32string& b) {
    const std::u32string reversed(b.rbegin(), b.rend());
    return Contains(a, b) || Contains(b, a) || Contains(a, reversed) || Contains(reversed, a);
}

// The word supply of the game over one language: families and words shuffled once, one
// family a board, each family's walk continuing across the boards that use it. Within a
// board it passes over a word that overlaps a word already handed out for that board; words
// too long for the board are handed out unchecked, they fail at once and block nothing.
class ListWalk {
public:
    ListWalk(const std::string& rawWords, std::size_t side, engine::Random& rng)
        : families_(puzzle::RandomizeFamilies(puzzle::RawWordsToFamiliesArray(rawWords), true, rng)),
          wordIndex_(families_.size(), -1),
          side_(side),
          rng_(rng) {}

    puzzle::WordSupply Supply() {
        return {[this](bool nextFamily) { return Next(nextFamily); },
                [this] { return families_[static_cast<std::size_t>(familyIndex_)]; }};
    }

private:
    std::string Next(bool nextFamily) {
        if (nextFamily) handedOut_.clear();
        familyIndex_ = puzzle::NextFamilyIndex(families_, familyIndex_, nextFamily, rng_);
        auto& family = families_[static_cast<std::size_t>(familyIndex_)];
        // One round over the family at most; when every word overlaps, the next one goes.
        std::string word;
        for (std::size_t tries = 0; tries <= family.size(); ++tries) {
            int& index = wordIndex_[static_cast<std::size_t>(familyIndex_)];
            index = puzzle::NextWordIndex(family, index, rng_);
            word = family[static_cast<std::size_t>(index)];
            const std::u32string letters = engine::Utf8::Decode(puzzle::ToCapitals(word));
            if (letters.size() > side_) break;
            if (std::none_of(handedOut_.begin(), handedOut_.end(),
                             [&](const std::u32string& earlier) { return Overlaps(earlier, letters); })) {
                handedOut_.push_back(letters);
                break;
            }
        }
        return word;
    }

    puzzle::Families families_;
    std::vector<int> wordIndex_;
    int familyIndex_ = -1;
    std::vector<std::u32string> handedOut_;
    std::size_t side_;
    engine::Random& rng_;
};

TEST(FullBoardsTest, OverlapReadsBothWays) {
    EXPECT_TRUE(Overlaps(U"CATERPILLAR", U"CAT"));
    EXPECT_TRUE(Overlaps(U"PAN", U"NAPKIN"));
    EXPECT_TRUE(Overlaps(U"SUN", U"SUN"));
    EXPECT_FALSE(Overlaps(U"DOG", U"CAT"));
    EXPECT_FALSE(Overlaps(U"CART", U"CAT"));
}

class FullBoardsListTest : public ::testing::TestWithParam<const char*> {};

TEST_P(FullBoardsListTest, NearlyEverySmallBoardHoldsAllItsWords) {
    const char* name = GetParam();
    const std::string raw = ReadList(name);
    ASSERT_FALSE(raw.empty()) << name << ": no word list";
    engine::Random rng(kSeed);
    ListWalk walk(raw, kSmallestSide, rng);
    const puzzle::WordSupply supply = walk.Supply();
    int full = 0;
    for (int board = 0; board < kBoards; ++board) {
        puzzle::LetterGrid grid(kSmallestSide);
        const puzzle::PlacementOutcome outcome = puzzle::PutWordsInGrid(grid, supply, rng);
        if (static_cast<int>(outcome.placed.size()) == kSmallestSide) ++full;
    }
    RecordProperty("full_boards", full);
    EXPECT_GE(full * 1000, kFullPerMille * kBoards)
        << name << ": only " << full << " of " << kBoards << " 6x6 boards hold all six words";
}

INSTANTIATE_TEST_SUITE_P(ShippedLists, FullBoardsListTest, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<const char*>& param) { return std::string(param.param); });

}  // namespace
