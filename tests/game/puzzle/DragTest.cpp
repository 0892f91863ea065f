// Finding words by dragging over the real puzzle scene: directions, either end, sliding past
// the end, a finger off every line, single cells, bad cell names and the end of the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/services/Log.h"
#include "game/puzzle/Drag.h"
#include "game/puzzle/LineGeometry.h"
#include "tests/game/puzzle/PuzzleSceneFixture.h"

namespace {

using puzzletest::CellPos;
using puzzletest::Level;

// With the test's seed this board holds words in each of the four placing directions at
// least twice, so dragging each word one way or the other covers all eight.
const std::string kAnimals = "LION,BEAR,WOLF,SEAL,DEER,GOAT,MOLE,FROG,TOAD,CRAB,DUCK,HARE,LAMB,MULE,SWAN,WASP";
// Each word has six letters, so a selection of fewer cells can't be a word, and on a 6x6 board
// each word spans the full side.
const std::string kLongAnimals = "BEAVER,DONKEY,FERRET,JAGUAR,MONKEY,RABBIT,TURTLE,WALRUS,BADGER";

class DragTest : public puzzletest::PuzzleSceneTest {};

TEST_F(DragTest, EveryWordIsFoundFromEitherEndInAllEightDirections) {
    Start(kAnimals, Level::_15x15);
    // The list names 16 words but this board takes 15, which is the total the counters below run
    // up to.
    ASSERT_EQ(SoupGenerator::wordsToFind.Get(), 15);
    std::set<std::pair<int, int>> directions;
    // The capture has to exist before the first drag, because the progress messages are logged as
    // words are found.
    engine::LogCapture log;
    int found = 0;
    for (const Word& word : Words().words) {
        std::vector<CellPos> cells = CellsOf(word);
        // The difference between the first two cells gives the direction, each part being -1, 0 or
        // 1. If (0, 1) was dragged before, the reversed cells give (0, -1).
        const std::pair<int, int> forwards{cells[1].x - cells[0].x, cells[1].y - cells[0].y};
        // Take each word the way that adds a direction not yet dragged.
        if (directions.count(forwards)) std::reverse(cells.begin(), cells.end());
        directions.insert({cells[1].x - cells[0].x, cells[1].y - cells[0].y});
        DragLine(cells.front(), cells.back());
        ++found;
        EXPECT_TRUE(IsStruck(word)) << word.Letters.size() << " letters from " << cells.front().x << "-"
                                    << cells.front().y;
        // Finding a word empties its text but keeps its letters, so the cells can still be checked
        // for the strike.
        EXPECT_EQ(word.wordText, "");
        EXPECT_EQ(SoupGenerator::wordsFound.Get(), found);
        EXPECT_EQ(LinesOnBoard(), static_cast<std::size_t>(found)) << "a found word keeps its line";
    }
    EXPECT_EQ(directions.size(), 8u);
    EXPECT_TRUE(log.Contains("3/15"));
    EXPECT_TRUE(log.Contains("15/15"));
    EXPECT_TRUE(SoupGenerator::endGame.Get());
    EXPECT_TRUE(engine::Find("Celebration"));
}

TEST_F(DragTest, SlidingPastAWordsEndAcceptsItAtItsLastLetter) {
    Start(kLongAnimals);
    const int side = Side();
    for (const Word& word : Words().words) {
        const std::vector<CellPos> cells = CellsOf(word);
        const CellPos step{cells[1].x - cells[0].x, cells[1].y - cells[0].y};
        // Two cells past the last letter: a word that ends at 4-5 with step (0, 1) is dragged on
        // to 4-7. Words without that much room are passed over.
        const CellPos beyond{cells.back().x + 2 * step.x, cells.back().y + 2 * step.y};
        if (beyond.x < 0 || beyond.y < 0 || beyond.x >= side || beyond.y >= side) continue;

        DragLine(cells.front(), beyond);
        EXPECT_TRUE(IsStruck(word));
        EXPECT_EQ(SoupGenerator::wordsFound.Get(), 1);
        EXPECT_EQ(Playing(&AudioManager::aciertoAudio), 1);
        EXPECT_EQ(Playing(&AudioManager::falloAudio), 0) << "the release after a found word is silent";
        // The line that stays covers the word, not the cells dragged beyond it.
        const engine::Object* line = Lines().lines.back().Get();
        ASSERT_TRUE(line);
        const bool diagonal = step.x != 0 && step.y != 0;
        const float letters = static_cast<float>(cells.size() - 1);
        // Six letters in a straight line give 80 + 72 * 5 = 440. Had the two extra cells counted,
        // the line would be 584 long. On a diagonal each step is longer by the diagonal factor.
        EXPECT_NEAR(line->rect.size.x, 80 + 72 * letters * (diagonal ? puzzle::kDiagonalFactor : 1.0f), 1e-3);
        EXPECT_FLOAT_EQ(line->rect.size.y, 80);
        // One suitable word is enough, and stopping here keeps the expected counts at 1. If no
        // word has room, the test fails below instead of passing without a check.
        return;
    }
    FAIL() << "no word on the board has two free cells after its end";
}

// A press on 4-4 of the 9x9 board, then the finger over these cells, a frame each.
struct FingerStep {
    CellPos at;
    float width, rotation;  // the active line's, once the finger is there
};
// 9x9: 80 thick, 72 a further letter. Rows run across the screen, x downwards.
const FingerStep kOffTheLines[] = {
    {{4, 7}, 80 + 72 * 3, 0},
    {{5, 6}, 80, 0},  // off every line of 4-4: the start cell alone
    {{2, 6}, 80 + 72 * 2 * puzzle::kDiagonalFactor, 45},
    {{7, 4}, 80 + 72 * 3, 90},
};

class FingerOffTheLinesTest : public DragTest {
protected:
    // Leaves the finger down on 7-4, so a test can look at the state in mid-drag and must send the
    // release itself. The step after each move lets the game handle that position before the next
    // one arrives.
    void PressAndMove() {
        Start(kLongAnimals);
        app.Input().PointerDown(Centre({4, 4}));
        app.Step();
        for (const FingerStep& s : kOffTheLines) {
            app.Input().PointerMove(Centre(s.at));
            app.Step();
        }
    }
};

TEST_F(DragTest, ThePressThatBeginsADragStartsTheClockAndItsSound) {
    Start(kLongAnimals);
    ASSERT_FALSE(Clock().timerWorking);
    app.Input().PointerDown(Centre({4, 4}));
    app.Step();
    EXPECT_TRUE(Clock().timerWorking) << "the first drag starts the clock";
    EXPECT_EQ(Playing(&AudioManager::startDragAudio), 1);
    EXPECT_TRUE(Lines().activeLine.Get());
}

TEST_F(DragTest, AFingerOffEveryLineShrinksTheSelectionToTheStartCell) {
    Start(kLongAnimals);
    app.Input().PointerDown(Centre({4, 4}));
    app.Step();
    // The pointer is taken once, since the same line is resized and turned for the whole drag,
    // even when the finger leaves the lines and comes back.
    const engine::Object* line = Lines().activeLine.Get();
    ASSERT_TRUE(line);
    for (const FingerStep& s : kOffTheLines) {
        app.Input().PointerMove(Centre(s.at));
        app.Step();
        // From 4-4 to 2-6 is two steps on a diagonal, so the width is 80 plus two lengthened steps
        // of 72, turned by 45. From 4-4 to 7-4 is three steps down: 80 + 216 = 296, turned by 90.
        EXPECT_NEAR(line->rect.size.x, s.width, 1e-3) << s.at.x << "-" << s.at.y;
        EXPECT_FLOAT_EQ(line->rect.rotation, s.rotation) << s.at.x << "-" << s.at.y;
    }
}

TEST_F(FingerOffTheLinesTest, CellsOffTheLinesThroughTheStartAnswerOnlyToTheirOwnArea) {
    PressAndMove();
    // 5-6 is one row and two columns from 4-4, on no row, column or diagonal through it, so its
    // large area is switched off during the drag. 0-8 is four rows and four columns away, on a
    // diagonal, and keeps its area.
    EXPECT_FALSE(Cell({5, 6})->GetComponent<Drag>()->bigCollider->IsEnabled());
    EXPECT_TRUE(Cell({0, 8})->GetComponent<Drag>()->bigCollider->IsEnabled());
    app.Input().PointerUp(Centre({7, 4}));
    app.Step();
    EXPECT_TRUE(Cell({5, 6})->GetComponent<Drag>()->bigCollider->IsEnabled()) << "every area is back after the drag";
}

TEST_F(FingerOffTheLinesTest, LiftingWithoutAWordRemovesTheLineWithTheFailureSound) {
    PressAndMove();
    // The selection is now 4-4 to 7-4, four cells, too short for any of these words whatever the
    // board holds.
    app.Input().PointerUp(Centre({7, 4}));
    app.Step();
    EXPECT_EQ(LinesOnBoard(), 0u);
    EXPECT_EQ(Playing(&AudioManager::falloAudio), 1);
    EXPECT_FALSE(Drag::dragging.Get());
    EXPECT_EQ(SoupGenerator::wordsFound.Get(), 0);
}

TEST_F(DragTest, APressHeldOnOneCellPastATapIsNoWord) {
    Start(kLongAnimals);
    app.Input().PointerDown(Centre({3, 3}));
    // The extra 0.1 s takes the hold past the tap limit, so the release is judged as a drag over a
    // single cell.
    app.RunFor(Drag::kTapSeconds + 0.1);
    app.Input().PointerUp(Centre({3, 3}));
    app.Step();
    EXPECT_EQ(LinesOnBoard(), 0u);
    EXPECT_EQ(Playing(&AudioManager::falloAudio), 1);
    // The list of selected letters is shared by all cells, so a letter left in it would carry over
    // into the next drag.
    EXPECT_TRUE(Drag::letterList->empty());
    EXPECT_FALSE(Marked({3, 3})) << "a long press is no tap";
}

TEST_F(DragTest, ACellWhoseNameIsNoPositionIgnoresTheDrag) {
    Start(kLongAnimals);
    Cell({2, 2})->SetName("2_2");
    engine::LogCapture log;
    // The press lands on the badly named cell, and the two cells after it have valid names. None
    // of them may take up the drag later, so no line, clock or sound starts.
    DragThrough({{2, 2}, {2, 3}, {2, 4}});
    EXPECT_TRUE(log.Contains("The letter cell name 2_2 is no position x-y; the drag is ignored"));
    EXPECT_FALSE(Drag::dragging.Get());
    EXPECT_EQ(LinesOnBoard(), 0u);
    EXPECT_FALSE(Clock().timerWorking);
    EXPECT_EQ(Playing(&AudioManager::startDragAudio), 0);
}

TEST_F(DragTest, ADragDuringTheEndSequenceIsIgnoredEntirely) {
    Start(kLongAnimals, Level::_6x6);
    // Finds each word in turn to reach the end of the game, which also stops the clock.
    for (const Word& word : Words().words) DragLine(CellsOf(word).front(), CellsOf(word).back());
    ASSERT_TRUE(SoupGenerator::endGame.Get());
    EXPECT_FALSE(Clock().timerWorking);
    // Gives the sounds of the earlier drags time to end. The assertion below confirms that none is
    // left, so a start sound heard later could only come from the new drag.
    app.RunFor(1.5);
    // Found words keep their lines, so the ignored drag is checked against this count and not
    // against zero.
    const std::size_t lines = LinesOnBoard();
    const std::string shown = engine::Find("Minutes")->GetComponent<engine::TextLabel>()->Text() + ":" +
                              engine::Find("Seconds")->GetComponent<engine::TextLabel>()->Text();
    ASSERT_EQ(Playing(&AudioManager::startDragAudio), 0);

    // A full row of the 6x6 board, which on a running game would draw a line and make a sound.
    DragLine({0, 0}, {0, 5});
    EXPECT_EQ(LinesOnBoard(), lines);
    EXPECT_EQ(Playing(&AudioManager::startDragAudio), 0);
    EXPECT_EQ(Playing(&AudioManager::falloAudio), 0);
    EXPECT_FALSE(Clock().timerWorking);
    EXPECT_EQ(engine::Find("Minutes")->GetComponent<engine::TextLabel>()->Text() + ":" +
                  engine::Find("Seconds")->GetComponent<engine::TextLabel>()->Text(),
              shown);
}

}  // namespace
