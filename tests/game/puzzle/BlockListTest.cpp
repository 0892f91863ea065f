/*
 * Exercises reading a list of blocked words from text, searching a letter board for them, and
 * redrawing the filler letters that spell one. Small helpers build the three inputs the search
 * needs: a word list, a square board from rows of text, and a mask with one flag per cell that
 * says which letters are filler. The search tests change only the mask or the board between calls,
 * so a different result comes from that change. The screening tests hand over the filler cells as
 * positions instead of a mask, and check both the reported outcome and the board left behind. In a
 * cell position x is the row and y the column.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/Random.h"
#include "engine/services/Utf8.h"
#include "game/puzzle/BlockList.h"

namespace {

using puzzle::BlockList;
using puzzle::CellPos;
using puzzle::LetterGrid;

BlockList BlockedOf(const std::vector<std::u32string>& words) {
    BlockList list;
    for (const auto& word : words) list.Add(word);
    return list;
}

// A board from its rows, every cell a filler cell unless `placed` names it.
LetterGrid GridOf(const std::vector<std::u32string>& rows) {
    // The side comes from the number of rows, and letters are then read by index without a bounds
    // check, so no row may be shorter than the number of rows.
    LetterGrid grid(static_cast<int>(rows.size()));
    for (int x = 0; x < grid.Side(); ++x)
        for (int y = 0; y < grid.Side(); ++y)
            grid.Set(x, y, rows[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]);
    return grid;
}

std::vector<bool> EveryCellFiller(const LetterGrid& grid) {
    return std::vector<bool>(static_cast<std::size_t>(grid.Side() * grid.Side()), true);
}

TEST(BlockListTest, ReadsOneWordALineAndRefusesADamagedList) {
    struct Case {
        std::string text;
        std::size_t words;  // 0: damaged
        std::string error;
    };
    const Case cases[] = {
        {"POO\nFART\n", 2, ""},
        {"\xEF\xBB\xBFPOO\r\n\r\nFART\r\n", 2, ""},  // byte-order mark, CRLF, a blank line
        {"POO\nPOO\n", 1, ""},
        {"ЖОПА\nGÖT\n", 2, ""},
        {"POO\nPO\n", 0, "line 2 is shorter than 3 letters"},
        {"POO\nBAD WORD\n", 0, "line 2 holds more than one word"},
        {"POO\n\xFF\xFEX\n", 0, "line 2 is not valid UTF-8"},
        {"\n\n", 0, "it holds no word"},
        {"", 0, "it holds no word"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto list = BlockList::Read(c.text, error);
        // A count of 0 marks a case that must fail: the result is then empty and the error text
        // names the first problem, with lines counted from 1. For a good list the assertion must
        // come before the size is read, because an empty result has nothing to dereference.
        if (c.words == 0) {
            EXPECT_FALSE(list) << c.text;
            EXPECT_EQ(error, c.error) << c.text;
        } else {
            ASSERT_TRUE(list) << c.text << ": " << error;
            EXPECT_EQ(list->Size(), c.words) << c.text;
        }
    }
}

TEST(BlockListTest, FindsAWordInEachOfTheEightDirections) {
    const BlockList list = BlockedOf({U"BUM"});
    // The word from the centre of a 5x5 board outwards, once in each direction.
    struct Case {
        int stepX, stepY;
    };
    const Case steps[] = {{0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}};
    for (const Case& s : steps) {
        LetterGrid grid(5);
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y) grid.Set(x, y, U'X');
        // B stays on the centre and k = 2 lands on the border. With step (-1, 1) the letters go to
        // 2-2, 1-3 and 0-4.
        for (int k = 0; k < 3; ++k) grid.Set(2 + k * s.stepX, 2 + k * s.stepY, U"BUM"[k]);
        const auto hits = puzzle::FindBlockedWords(grid, EveryCellFiller(grid), list);
        // BUM differs from its reverse, so the same three cells read from the other end add no
        // second hit.
        ASSERT_EQ(hits.size(), 1u) << s.stepX << "," << s.stepY;
        EXPECT_EQ(hits[0].word, U"BUM");
        EXPECT_EQ(hits[0].cells.front(), (CellPos{2, 2}));
        EXPECT_EQ(hits[0].cells.back(), (CellPos{2 + 2 * s.stepX, 2 + 2 * s.stepY}));
    }
}

TEST(BlockListTest, ARunOfPlacedCellsOnlyIsNoHitAndAnEntryInsideALongerOneIsFoundToo) {
    const BlockList list = BlockedOf({U"POO", U"POOP"});
    const LetterGrid grid = GridOf({U"POOP", U"XXXX", U"XXXX", U"XXXX"});
    std::vector<bool> filler = EveryCellFiller(grid);
    // The mask is stored row by row, so its first four flags are row 0, where POOP stands.
    for (int y = 0; y < 4; ++y) filler[static_cast<std::size_t>(y)] = false;  // a placed word
    EXPECT_TRUE(puzzle::FindBlockedWords(grid, filler, list).empty());
    // One filler cell is enough to make a run count. POO from the left covers columns 0 to 2, all
    // placed, and stays out; the three runs that touch column 3 are reported.
    filler[3] = true;  // its last letter is a filler letter
    const auto hits = puzzle::FindBlockedWords(grid, filler, list);
    // POOP from the left; from the right end, POO and POOP read backwards.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].word, U"POOP");
    EXPECT_EQ(hits[1].word, U"POO");
    EXPECT_EQ(hits[1].cells.front(), (CellPos{0, 3}));
    filler = EveryCellFiller(grid);
    EXPECT_EQ(puzzle::FindBlockedWords(grid, filler, list).size(), 4u) << "and POO from the left";
}

TEST(BlockListTest, ScreeningRedrawsOnlyTheFillerCellsOfAHitAndLeavesAPlacedWordAlone) {
    const BlockList list = BlockedOf({U"CAT"});
    LetterGrid grid = GridOf({U"CAT", U"ZZZ", U"ZZZ"});
    // C and A belong to a placed word; only T (and the Zs) are filler letters.
    std::vector<CellPos> filled;
    // Leaves out 0-0 and 0-1, so seven of the nine cells may be redrawn.
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y)
            if (x > 0 || y == 2) filled.push_back({x, y});
    engine::Random rng(5);
    // A redraw may pick T again and spell CAT once more, so the number of rounds depends on the
    // seed and only a minimum is checked. The screening can end without a hit only once the cell
    // holds Q. Z is not among the letters to draw from, so a Z cell drawn again by mistake would
    // show.
    const puzzle::ScreenOutcome outcome = puzzle::ScreenFillerLetters(grid, filled, list, U"TQ", rng);
    EXPECT_GE(outcome.redraws, 1);
    EXPECT_TRUE(outcome.left.empty());
    EXPECT_EQ(grid.At(0, 0), U'C');
    EXPECT_EQ(grid.At(0, 1), U'A');
    EXPECT_EQ(grid.At(0, 2), U'Q');
    for (int x = 1; x < 3; ++x)
        for (int y = 0; y < 3; ++y) EXPECT_EQ(grid.At(x, y), U'Z') << "a cell of no hit is not drawn again";
}

TEST(BlockListTest, ABoardWithoutAHitDrawsNothingAndAnUnfixableOneStopsAfterFiftyRounds) {
    LetterGrid clean = GridOf({U"ABC", U"DEF", U"GHI"});
    // Two generators with one seed give the same sequence. If the screening took even one number
    // from the first, their next values would be expected to differ.
    engine::Random rng(1), same(1);
    const std::vector<CellPos> all{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}};
    EXPECT_EQ(puzzle::ScreenFillerLetters(clean, all, BlockedOf({U"CAT"}), U"ABCDEFGHI", rng).redraws, 0);
    EXPECT_EQ(rng.Range(0, 1000000), same.Range(0, 1000000)) << "no draw was made";

    LetterGrid stuck = GridOf({U"AAA", U"AAA", U"AAA"});
    // With A as the only letter to draw, each redraw restores the hit, so only the round limit
    // ends the loop. AAA fits three rows, three columns and two diagonals, yet it is listed once
    // among the words left.
    const puzzle::ScreenOutcome outcome = puzzle::ScreenFillerLetters(stuck, all, BlockedOf({U"AAA"}), U"A", rng);
    EXPECT_EQ(outcome.redraws, puzzle::kMostRedraws);
    EXPECT_EQ(outcome.left, std::vector<std::u32string>{U"AAA"});
}

}  // namespace
