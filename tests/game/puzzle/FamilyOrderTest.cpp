// The word supply's rules: the list format, the insertion shuffle and the walk over the
// families.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/puzzle/FamilyOrder.h"
#include "game/puzzle/InsertionShuffle.h"

namespace {

using puzzle::Families;
using puzzle::Family;

// "|" parts the families and "," the words. Every separator makes a piece, so "A,,B|" has an empty
// word in its first family and ends in a family of one empty word. Keeping the empty pieces is
// what lets FamiliesToText give back exactly the same text.
TEST(FamilyOrderTest, SplitsAtEverySeparatorAndKeepsEmptyPieces) {
    struct Case {
        const char* text;
        Families families;
    };
    const Case cases[] = {
        {"BEE,EAGLE|RED,BLUE,GREEN", {{"BEE", "EAGLE"}, {"RED", "BLUE", "GREEN"}}},
        {"ONE", {{"ONE"}}},
        {"A,,B|", {{"A", "", "B"}, {""}}},
        {"", {{""}}},
        {"ÑANDÚ,ЁЖ|İĞNE", {{"ÑANDÚ", "ЁЖ"}, {"İĞNE"}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(puzzle::RawWordsToFamiliesArray(c.text), c.families) << c.text;
        EXPECT_EQ(puzzle::FamiliesToText(c.families), c.text) << c.text;
    }
}

// The first element is placed in an empty list and each later one goes in front of one already
// there, so nothing can ever come after the first.
TEST(FamilyOrderTest, InsertionShuffleAlwaysPutsTheFirstElementLast) {
    std::set<std::vector<int>> orders;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        engine::Random rng(seed);
        const std::vector<int> order = puzzle::InsertionShuffle(std::vector<int>{0, 1, 2, 3}, rng);
        ASSERT_EQ(order.back(), 0) << "seed " << seed;
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<int>{0, 1, 2, 3}));
        orders.insert(order);
    }
    // The other three come before it in every one of their 3! orders.
    EXPECT_EQ(orders.size(), 6u);
}

// With no element or just one there is nothing to reorder.
TEST(FamilyOrderTest, InsertionShuffleOfNothingOrOneIsUnchanged) {
    engine::Random rng(3);
    EXPECT_TRUE(puzzle::InsertionShuffle(std::vector<int>{}, rng).empty());
    EXPECT_EQ(puzzle::InsertionShuffle(std::vector<int>{7}, rng), std::vector<int>{7});
}

TEST(FamilyOrderTest, InsertionShuffleGivesTheOrderOfInsertingOneByOne) {
    // The rule as written: insert each element in front of a drawn position.
    auto byInsertion = [](std::vector<int> input, engine::Random& rng) {
        std::vector<int> order;
        // The drawn position is below the current size, so an element is never appended. For 0, 1,
        // 2 with draws 0 and 1 after the first, the list goes from 0 to 1, 0 and then to 1, 2, 0.
        for (int element : input) order.insert(order.begin() + rng.Range(0, static_cast<int>(order.size())), element);
        return order;
    };
    // The sizes range from 2 into the thousands, so the shuffle is held to the plain rule for
    // short and long lists alike.
    for (int size : {2, 3, 5, 8, 13, 64, 100, 1000, 4097}) {
        std::vector<int> input(static_cast<std::size_t>(size));
        for (int i = 0; i < size; ++i) input[static_cast<std::size_t>(i)] = i;
        for (std::uint32_t seed = 1; seed <= 5; ++seed) {
            // Two generators with the same seed, one for each method, so that equal orders mean
            // equal use of the draws.
            engine::Random a(seed), b(seed);
            ASSERT_EQ(puzzle::InsertionShuffle(input, a), byInsertion(input, b)) << size << " seed " << seed;
            // If one side had drawn more or fewer numbers, the next draw would differ, and with it
            // everything later taken from the same generator.
            EXPECT_EQ(a.Range(0, 1 << 30), b.Range(0, 1 << 30)) << "the same draws are used";
        }
    }
}

TEST(FamilyOrderTest, RandomizeFamiliesShufflesWordsOnlyWhenAsked) {
    const Families families{{"A1", "A2", "A3", "A4"}, {"B1", "B2", "B3"}, {"C1", "C2", "C3", "C4", "C5"}};
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        engine::Random rng(seed);
        const Families kept = puzzle::RandomizeFamilies(families, false, rng);
        // The order of the families is shuffled in both modes, which puts the first family last.
        ASSERT_EQ(kept.back(), families.front());
        // A family is found again only if its words are still in their old order.
        for (const Family& f : kept) EXPECT_NE(std::find(families.begin(), families.end(), f), families.end());

        const Families fresh = puzzle::RandomizeFamilies(families, true, rng);
        ASSERT_EQ(fresh.back().back(), "A1") << "the first family ends last, its first word last";
        // Each family's own first word has moved to its end, by the same rule.
        for (const Family& f : fresh) EXPECT_TRUE(f.back() == "A1" || f.back() == "B1" || f.back() == "C1");
    }
}

TEST(FamilyOrderTest, AnOrderWithAnEmptyFamilyOrWordIsDamaged) {
    EXPECT_FALSE(puzzle::IsDamaged({{"A", "B"}, {"C"}}));
    // No families at all counts as damaged too, although it holds no empty piece.
    EXPECT_TRUE(puzzle::IsDamaged({}));
    EXPECT_TRUE(puzzle::IsDamaged({{"A"}, {}}));
    EXPECT_TRUE(puzzle::IsDamaged(puzzle::RawWordsToFamiliesArray("A,B||C")));
    EXPECT_TRUE(puzzle::IsDamaged(puzzle::RawWordsToFamiliesArray("A,,B")));
    // An empty text splits into one family with one empty word, so the rule for empty words
    // catches it.
    EXPECT_TRUE(puzzle::IsDamaged(puzzle::RawWordsToFamiliesArray("")));
}

TEST(FamilyOrderTest, TheFamilyWalkMovesOnAndWrapsWithAFreshOrder) {
    struct Case {
        int stored;
        bool nextFamily;
        int expected;
    };
    // Three families: -1 always moves on; past the last family the walk restarts at 0.
    const Case cases[] = {{-1, false, 0}, {-1, true, 0}, {0, false, 0}, {0, true, 1}, {1, true, 2},
                          {2, true, 0},   {2, false, 2}, {7, false, 0}, {-5, true, 0}};
    // With three families, a stored 2 moves on to 3 and wraps to 0. A stored 7 is already out of
    // range, so it restarts even when no move is asked for.
    for (const Case& c : cases) {
        Families families{{"A"}, {"B"}, {"C"}};
        engine::Random rng(1);
        EXPECT_EQ(puzzle::NextFamilyIndex(families, c.stored, c.nextFamily, rng), c.expected)
            << "stored " << c.stored << " next " << c.nextFamily;
        // The shuffle puts the former first family last, so "A" at the end proves a new order.
        // Stored values below 0 also lead to 0, but their order is not checked here.
        if (c.stored >= 2 && c.expected == 0) { EXPECT_EQ(families.back(), Family{"A"}) << "a fresh order on wrap"; }
    }
}

TEST(FamilyOrderTest, TheWordWalkRestartsAFinishedFamilyInAFreshOrder) {
    engine::Random rng(5);
    Family family{"A", "B", "C"};
    // A stored -1 means no word yet, so the walk begins at the first word and, as the check below
    // shows, without a shuffle.
    EXPECT_EQ(puzzle::NextWordIndex(family, -1, rng), 0);
    EXPECT_EQ(puzzle::NextWordIndex(family, 1, rng), 2);
    EXPECT_EQ(family, (Family{"A", "B", "C"}));
    // Index 2 is the last of three words, so the family is finished and starts over.
    EXPECT_EQ(puzzle::NextWordIndex(family, 2, rng), 0);
    EXPECT_EQ(family.back(), "A") << "the family got a fresh order";
    // A stored position far beyond the family (stored for another family) restarts too.
    EXPECT_EQ(puzzle::NextWordIndex(family, 40, rng), 0);
}

}  // namespace
