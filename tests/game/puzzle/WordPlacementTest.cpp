// Building a board: directions, start cells, placing words and filling the rest.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/services/Utf8.h"
#include "game/puzzle/BoardSizes.h"
#include "game/puzzle/WordPlacement.h"

namespace {

using puzzle::CellPos;
using puzzle::DirectionStep;
using puzzle::LetterGrid;
using puzzle::SoupDirection;

// A supply over fixed families, one family a board, words in order and round again.
class FixedSupply {
public:
    FixedSupply(std::initializer_list<std::vector<std::string>> families) : families_(families) {}
    // Both functions hold a pointer to this object, so it must outlive the supply it returns. The
    // second one reads the current family and needs a request made before it, because family_ is
    // -1 until then.
    puzzle::WordSupply Supply() {
        return {[this](bool next) {
                    ++requests;
                    // The first request opens family 0 even when no next family is asked for.
                    // After the last family the count wraps round to 0.
                    if (next || family_ < 0) family_ = (family_ + 1) % static_cast<int>(families_.size());
                    auto& f = families_[static_cast<std::size_t>(family_)];
                    // word_ runs on across families and is cut to the size of the current one.
                    // After three words, a next family of four would start at its index 3, not at
                    // 0.
                    return f[static_cast<std::size_t>(word_++ % f.size())];
                },
                [this] { return families_[static_cast<std::size_t>(family_)]; }};
    }
    // Counts the calls for a word, which lets a test see that placement stopped early and didn't
    // just fail quietly many times.
    int requests = 0;

private:
    std::vector<std::vector<std::string>> families_;
    int family_ = -1;
    std::size_t word_ = 0;
};

// Collects the letters in the order of the cells. The result equals the word only if the cells run
// from its first letter to its last and no letter was overwritten.
std::u32string Read(const LetterGrid& grid, const puzzle::CellLine& cells) {
    std::u32string text;
    for (CellPos c : cells) text += grid.At(c.x, c.y);
    return text;
}

// The eight directions are the eight unit steps, each the opposite of the one four further
// on; anything else has no step.
TEST(WordPlacementTest, TheEightDirectionsAreTheEightNeighboursInOppositePairs) {
    std::set<std::pair<int, int>> steps;
    for (int value = 0; value < 8; ++value) {
        const DirectionStep step = puzzle::StepOf(static_cast<SoupDirection>(value));
        // Four places further on, wrapping at eight: the opposite of 6 is (6 + 4) % 8 = 2.
        const DirectionStep opposite = puzzle::StepOf(static_cast<SoupDirection>((value + 4) % 8));
        EXPECT_TRUE(std::abs(step.directionX) <= 1 && std::abs(step.directionY) <= 1) << value;
        EXPECT_EQ(opposite, (DirectionStep{-step.directionX, -step.directionY})) << value;
        steps.insert({step.directionX, step.directionY});
    }
    // Steps limited to -1..1 leave nine pairs. Eight different ones without (0, 0) must therefore
    // be all the neighbours.
    EXPECT_EQ(steps.size(), 8u);
    EXPECT_EQ(steps.count({0, 0}), 0u);
    for (int value : {-1, 8, 1000})
        EXPECT_EQ(puzzle::StepOf(static_cast<SoupDirection>(value)), DirectionStep{}) << value;
}

// Larger sizes have larger boards, and a size value outside the table plays the default board.
TEST(WordPlacementTest, BoardsGrowWithTheSizeAndUnknownSizesPlayTheDefault) {
    for (std::size_t i = 1; i < puzzle::kBoardSizeCount; ++i)
        EXPECT_GT(puzzle::BoardSide(static_cast<int>(i)), puzzle::BoardSide(static_cast<int>(i) - 1));
    // The values tried are the one just below the table, the one just past its end and one far
    // outside it.
    const int fallback = puzzle::BoardSide(puzzle::kDefaultBoardSize);
    for (int level : {-1, static_cast<int>(puzzle::kBoardSizeCount), 99})
        EXPECT_EQ(puzzle::BoardSide(level), fallback) << level;
}

TEST(WordPlacementTest, StartCellsKeepEveryWordInsideTheGrid) {
    engine::Random rng(11);
    std::set<std::pair<int, int>> seen;
    for (int value = 0; value < 8; ++value) {
        const DirectionStep step = puzzle::StepOf(static_cast<SoupDirection>(value));
        for (int i = 0; i < 300; ++i) {
            const CellPos start = puzzle::GetRandomStartPosition(6, step, 4, rng);
            // The fourth letter lies three steps from the first. On a side of 6 a word running
            // upwards in a coordinate can start at 2 at most, as 2 + 3 = 5 is the last cell.
            const CellPos end{start.x + 3 * step.directionX, start.y + 3 * step.directionY};
            ASSERT_TRUE(start.x >= 0 && start.x < 6 && start.y >= 0 && start.y < 6);
            ASSERT_TRUE(end.x >= 0 && end.x < 6 && end.y >= 0 && end.y < 6) << "direction " << value;
            // Gathers the different starts of a single direction. Six values of x times three of y
            // make the 18 expected below, which also shows that the edge cells are really drawn.
            if (value == 4) seen.insert({start.x, start.y});
        }
    }
    // Along S (0, +1) x takes every row and y the three columns 0..2: bounds are inclusive.
    EXPECT_EQ(seen.size(), 18u);
    // A step that is none of the eight directions gives the cell (0, 0).
    EXPECT_EQ(puzzle::GetRandomStartPosition(6, {2, -3}, 4, rng), (CellPos{0, 0}));
}

TEST(WordPlacementTest, AWordOfExactlyTheSideFitsAndOneLetterMoreNever) {
    // The search is random, so one lucky seed would prove little; the word has to find its place
    // on an empty grid with each of the thirty.
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        engine::Random rng(seed);
        LetterGrid grid(6);
        auto cells = puzzle::FindSpaceForWordInSoup(grid, U"GIRAFE", rng);
        ASSERT_TRUE(cells.has_value()) << "seed " << seed;
        EXPECT_EQ(Read(grid, *cells), U"GIRAFE");
        // SE, S, SW and W from an edge: the word reads forwards along its own step.
        const DirectionStep step{(*cells)[1].x - (*cells)[0].x, (*cells)[1].y - (*cells)[0].y};
        EXPECT_TRUE((step == DirectionStep{-1, 1} || step == DirectionStep{0, 1} || step == DirectionStep{1, 1} ||
                     step == DirectionStep{1, 0}));
        // Eight letters can't fit on a side of 6 in any direction, and an empty text has no cells
        // to give. Both report no place.
        EXPECT_FALSE(puzzle::FindSpaceForWordInSoup(grid, U"ELEPHANT", rng).has_value());
        EXPECT_FALSE(puzzle::FindSpaceForWordInSoup(grid, U"", rng).has_value());
    }

    // ZEBRAS has six letters and fits the side exactly, while GIRAFFE has seven and can't be
    // placed even on an empty board.
    FixedSupply supply{{"ZEBRAS", "GIRAFFE"}};
    engine::Random rng(4);
    LetterGrid grid(6);
    const auto outcome = puzzle::PutWordsInGrid(grid, supply.Supply(), rng);
    ASSERT_EQ(outcome.placed.size(), 1u);
    EXPECT_EQ(outcome.placed[0].text, "ZEBRAS");
    // Every further request was GIRAFFE again (ZEBRAS is on the board): 100 failures, then stop.
    EXPECT_EQ(outcome.skipped.size(), static_cast<std::size_t>(puzzle::kFailuresPerBoard));
    EXPECT_EQ(outcome.skipped.front(), "GIRAFFE");
    // GIRAFFE is still not on the board, so the family isn't used up; the failures ended the
    // placement.
    EXPECT_FALSE(outcome.familyExhausted);
}

TEST(WordPlacementTest, WordsCrossOnSharedLettersAndNeverOverwrite) {
    int shared = 0;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        FixedSupply supply{{"CAT", "COW", "OWL", "BAT", "RAT", "ANT", "EMU", "YAK", "APE"}};
        engine::Random rng(seed);
        LetterGrid grid(9);
        const auto outcome = puzzle::PutWordsInGrid(grid, supply.Supply(), rng);
        std::map<std::pair<int, int>, int> uses;
        for (const auto& word : outcome.placed) {
            // The words are read back only after all of them are placed, so a later word that
            // changed a letter of an earlier one would show here.
            ASSERT_EQ(Read(grid, word.cells), engine::Utf8::Decode(word.text)) << "seed " << seed << " " << word.text;
            for (CellPos c : word.cells) ++uses[{c.x, c.y}];
        }
        // A cell counted more than once belongs to several words. The sum runs over all sixty
        // boards, as a single board may have no crossing.
        for (auto& [cell, count] : uses) shared += count > 1;
    }
    EXPECT_GT(shared, 0) << "some boards share a letter between two words";
}

TEST(WordPlacementTest, NoWordTwiceAndAnExhaustedFamilyEndsThePlacement) {
    // ONE stands in the family twice, so there are only three different words to place. NEXT
    // belongs to another family and must not be used to go on.
    FixedSupply supply{{"ONE", "TWO", "ONE", "SIX"}, {"NEXT"}};
    engine::Random rng(2);
    LetterGrid grid(9);
    const auto outcome = puzzle::PutWordsInGrid(grid, supply.Supply(), rng);
    std::vector<std::string> texts;
    for (const auto& w : outcome.placed) texts.push_back(w.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"ONE", "TWO", "SIX"}));
    EXPECT_TRUE(outcome.familyExhausted);
    EXPECT_TRUE(outcome.skipped.empty());
    // The placement notices that the whole family is on the board and stops, without spending its
    // failures on repeated words.
    EXPECT_LT(supply.requests, 10);
}

TEST(WordPlacementTest, ASmallBoardOfLongWordsEndsShortOnceTheFailuresAreSpent) {
    // Only CAT and DOG fit on a side of 6; the other words have 8 to 12 letters. Two words stay
    // unplaced for good or more, so the family never counts as used up and the failures end the
    // run.
    FixedSupply supply{{"HIPPOPOTAMUS", "CAT", "CROCODILE", "DOG", "ELEPHANT", "RHINOCEROS"}};
    engine::Random rng(9);
    LetterGrid grid(6);
    const auto outcome = puzzle::PutWordsInGrid(grid, supply.Supply(), rng);
    EXPECT_EQ(outcome.placed.size(), 2u);
    EXPECT_EQ(outcome.skipped.size(), static_cast<std::size_t>(puzzle::kFailuresPerBoard));
}

TEST(WordPlacementTest, FillingUsesTheWholeAlphabetAndKeepsPlacedLetters) {
    const std::u32string turkish = engine::Utf8::Decode("ıABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ");
    engine::Random rng(3);
    std::set<char32_t> seen;
    for (int board = 0; board < 20; ++board) {
        LetterGrid grid(15);
        // Q is not in the alphabet passed in, so a Q found here afterwards can only be the letter
        // placed before.
        grid.Set(0, 0, U'Q');
        const auto filled = puzzle::FillEmptyLetters(grid, turkish, rng);
        // 15 * 15 cells less the one already taken are 224.
        ASSERT_EQ(filled.size(), 224u);
        EXPECT_EQ(filled.front(), (CellPos{0, 1})) << "grid order, placed letters skipped";
        EXPECT_EQ(grid.At(0, 0), U'Q');
        for (int x = 0; x < 15; ++x)
            for (int y = 0; y < 15; ++y)
                if (x || y) seen.insert(grid.At(x, y));
    }
    // Twenty boards give 4480 draws, enough for every letter to turn up. Equal sets also show that
    // no letter from outside the alphabet was used.
    EXPECT_EQ(seen, std::set<char32_t>(turkish.begin(), turkish.end()));
    // This letter stands first in the alphabet, so its presence shows that the draw includes index
    // 0.
    EXPECT_TRUE(seen.count(U'ı'));
}

TEST(WordPlacementTest, ASupplyWithoutWordsEndsThePlacementAtOnce) {
    int requests = 0;
    const puzzle::WordSupply empty{[&](bool) {
                                       ++requests;
                                       return std::string();
                                   },
                                   [] { return std::vector<std::string>{}; }};
    engine::Random rng(3);
    LetterGrid grid(6);
    const auto outcome = puzzle::PutWordsInGrid(grid, empty, rng);
    EXPECT_TRUE(outcome.placed.empty());
    EXPECT_TRUE(outcome.skipped.empty()) << "no line per failed attempt";
    // An empty word means that the supply has nothing to give. Placement ends on the first one and
    // doesn't count it as one of the failures a board may have.
    EXPECT_EQ(requests, 1);
}

}  // namespace
