// Finding words by tapping the first letter and then the last: every direction from either
// end, a tap off the line, a tap on the mark, taps that spell nothing, taps jittered inside a
// small cell, and taps mixed with drags.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/puzzle/Drag.h"
#include "tests/game/puzzle/PuzzleSceneFixture.h"

namespace {

using puzzletest::CellPos;
using puzzletest::Level;

// The same board as the drag tests: each placing direction at least twice on 15x15.
const std::string kTapAnimals = "LION,BEAR,WOLF,SEAL,DEER,GOAT,MOLE,FROG,TOAD,CRAB,DUCK,HARE,LAMB,MULE,SWAN,WASP";
const std::string kTapLongAnimals = "BEAVER,DONKEY,FERRET,JAGUAR,MONKEY,RABBIT,TURTLE,WALRUS,BADGER";

class TapSelectionTest : public puzzletest::PuzzleSceneTest {
protected:
    // A cell on no row, column or diagonal of `from`.
    CellPos OffTheLines(CellPos from) const {
        for (int x = 0; x < Side(); ++x)
            for (int y = 0; y < Side(); ++y)
                if (!puzzle::IsInLine(from, {x, y})) return {x, y};
        return from;
    }
    int MarkedCount() const {
        int count = 0;
        for (int x = 0; x < Side(); ++x)
            for (int y = 0; y < Side(); ++y) count += Marked({x, y});
        return count;
    }
    // The text of the run between two cells, as a selection reads it.
    std::string TextOf(CellPos from, CellPos to) const {
        std::string text;
        for (CellPos at : puzzle::SelectionCells(from, to, Side()))
            text += Cell(at)->FindChild("Text")->GetComponent<engine::TextLabel>()->Text();
        return text;
    }
};

TEST_F(TapSelectionTest, TwoTapsFindEveryWordFromEitherEndInAllEightDirections) {
    Start(kTapAnimals, Level::_15x15);
    std::set<std::pair<int, int>> directions;
    int found = 0;
    for (const Word& word : Words().words) {
        std::vector<CellPos> cells = CellsOf(word);
        if (directions.count({cells[1].x - cells[0].x, cells[1].y - cells[0].y}))
            std::reverse(cells.begin(), cells.end());
        directions.insert({cells[1].x - cells[0].x, cells[1].y - cells[0].y});

        Tap(cells.front());
        EXPECT_TRUE(Marked(cells.front())) << "the first tap marks its letter";
        EXPECT_EQ(Playing(&AudioManager::falloAudio), 0) << "a one-cell tap is no failure";
        EXPECT_TRUE(Clock().timerWorking) << "the first tap starts the clock";
        Tap(cells.back());
        ++found;
        EXPECT_TRUE(IsStruck(word));
        EXPECT_EQ(SoupGenerator::wordsFound.Get(), found);
        EXPECT_EQ(LinesOnBoard(), static_cast<std::size_t>(found)) << "a found word keeps its line";
        EXPECT_EQ(MarkedCount(), 0) << "the mark goes with the found word";
        if (found < static_cast<int>(Words().words.size())) {
            EXPECT_GE(Playing(&AudioManager::aciertoAudio), 1);
            app.RunFor(1);
        }
    }
    EXPECT_EQ(directions.size(), 8u);
    EXPECT_TRUE(SoupGenerator::endGame.Get());
}

TEST_F(TapSelectionTest, ATapOffTheLinesMovesTheMarkAndATapOnTheMarkClearsIt) {
    Start(kTapLongAnimals);
    Tap({2, 2});
    ASSERT_TRUE(Marked({2, 2}));
    const CellPos off = OffTheLines({2, 2});
    Tap(off);
    EXPECT_FALSE(Marked({2, 2}));
    EXPECT_TRUE(Marked(off)) << "the mark moves to the tap off the lines";
    EXPECT_EQ(LinesOnBoard(), 0u);
    EXPECT_EQ(Playing(&AudioManager::falloAudio), 0);
    Tap(off);
    EXPECT_EQ(MarkedCount(), 0) << "a tap on the mark clears it";
    EXPECT_EQ(Playing(&AudioManager::falloAudio), 0);
    EXPECT_EQ(LinesOnBoard(), 0u);
}

TEST_F(TapSelectionTest, TwoTapsThatSpellNoWordClearTheMarkWithTheFailureSound) {
    Start(kTapLongAnimals);
    // A run of two cells along the first row that is no word, either way.
    CellPos from{0, 0}, to{0, 1};
    for (int y = 0; y + 1 < Side(); ++y) {
        const std::string text = TextOf({0, y}, {0, y + 1});
        bool word = false;
        for (const Word& w : Words().words) word = word || w.wordText.rfind(text, 0) == 0 || w.wordText == text;
        if (!word) {
            from = {0, y};
            to = {0, y + 1};
            break;
        }
    }
    Tap(from);
    Tap(to);
    EXPECT_EQ(MarkedCount(), 0);
    EXPECT_EQ(Playing(&AudioManager::falloAudio), 1);
    EXPECT_EQ(LinesOnBoard(), 0u);
    EXPECT_EQ(SoupGenerator::wordsFound.Get(), 0);
    EXPECT_FALSE(Drag::dragging.Get());
}

TEST_F(TapSelectionTest, TapsJitteredInsideSmallCellsStillFindTheWords) {
    // A phone-sized window: 8 pixels are a third of a 15x15 cell.
    app.SetScreenSize(415, 922);
    Start(kTapAnimals, Level::_15x15);
    const engine::Vec2 jitters[] = {{8, 0}, {-8, 3}, {0, -8}, {5, 6}, {-6, -5}, {3, 8}};
    int i = 0;
    for (const Word& word : Words().words) {
        const std::vector<CellPos> cells = CellsOf(word);
        Tap(cells.front(), jitters[i++ % 6]);
        Tap(cells.back(), jitters[i++ % 6]);
        EXPECT_TRUE(IsStruck(word)) << word.Letters.size() << " letters";
    }
    EXPECT_EQ(SoupGenerator::wordsFound.Get(), 15);
}

TEST_F(TapSelectionTest, TapsAndDragsMix) {
    Start(kTapLongAnimals);
    const std::vector<Word>& words = Words().words;
    const std::vector<CellPos> first = CellsOf(words[0]), second = CellsOf(words[1]), third = CellsOf(words[2]);

    // A drag after a tap lets the mark go and finds its own word.
    Tap(third.front());
    ASSERT_TRUE(Marked(third.front()));
    DragLine(first.front(), first.back());
    EXPECT_TRUE(IsStruck(words[0]));
    EXPECT_EQ(MarkedCount(), 0);

    // A tap after a drag starts afresh; a failed drag in between drops the mark too.
    Tap(second.front());
    DragThrough({{0, 0}, {1, 2}});
    EXPECT_EQ(MarkedCount(), 0);
    Tap(second.back());
    EXPECT_TRUE(Marked(second.back())) << "with no mark, a tap is a first letter again";
    Tap(second.front());
    EXPECT_TRUE(IsStruck(words[1])) << "found from its last letter to its first";

    // A tap marks the letter a drag then passes through: the word found clears the mark.
    Tap(third.back());
    DragLine(third.front(), third.back());
    EXPECT_TRUE(IsStruck(words[2]));
    EXPECT_EQ(MarkedCount(), 0);
    EXPECT_EQ(SoupGenerator::wordsFound.Get(), 3);
}

}  // namespace
