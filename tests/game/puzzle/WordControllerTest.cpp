// The word list of the real puzzle scene: checking selections forwards and backwards,
// striking found words through in the line's colour, and the hint.
#include <gtest/gtest.h>

#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "game/puzzle/ColorController.h"
#include "tests/game/puzzle/PuzzleSceneFixture.h"

namespace {

class WordControllerTest : public puzzletest::PuzzleSceneTest {
protected:
    // Replaces the board's list by words of the test's choosing (their cells are not needed).
    void List(std::initializer_list<const char*> texts) {
        Words().ResetWords();
        app.Step();
        for (const char* text : texts) Words().AddNewWord(Word(text));
    }
    const engine::Object* Bar(std::size_t index) const { return Words().words[index].wordTextUI->FindChild("line"); }
};

TEST_F(WordControllerTest, ASelectionMatchesForwardsOrBackwardsAndTheFirstListedWins) {
    Start("CAT,DOG");
    List({"god", "DOG", "LEVEL", "CAT"});
    EXPECT_EQ(Words().words[0].wordText, "GOD") << "kept in capitals";
    struct Case {
        const char* selection;
        bool found;
        int struck;  // the entry struck through, -1 for none
    };
    const Case cases[] = {
        {"DOG", true, 0},                                         // DOG backwards is GOD, which stands first
        {"DOG", true, 1},                                         // now only DOG itself is left
        {"DOG", false, -1},                                       // both found: nothing matches any more
        {"LEVEL", true, 2},                                       // a palindrome
        {"LEVEL", false, -1}, {"TAC", true, 3}, {"", false, -1},  // found words hold the empty text
        {"CA", false, -1},
    };
    int struckSoFar = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(Words().CheckWord(c.selection), c.found) << c.selection;
        if (c.struck >= 0) {
            EXPECT_TRUE(Bar(static_cast<std::size_t>(c.struck))->ActiveSelf()) << c.selection;
            EXPECT_EQ(Words().words[static_cast<std::size_t>(c.struck)].wordText, "") << c.selection;
            ++struckSoFar;
        }
        int shown = 0;
        for (std::size_t i = 0; i < Words().words.size(); ++i) shown += Bar(i)->ActiveSelf();
        EXPECT_EQ(shown, struckSoFar) << c.selection;
    }
}

TEST_F(WordControllerTest, TheBarIsAsWideAsTheTextInTheColourOfTheLineOnTheBoard) {
    Start("RHINO,EMU,CAT");
    ASSERT_EQ(Words().words.size(), 3u);
    const Word& word = Words().words.front();
    const auto cells = CellsOf(word);
    ASSERT_FALSE(cells.empty());
    DragLine(cells.front(), cells.back());
    const engine::Object* entry = word.wordTextUI.Get();
    ASSERT_NE(entry, nullptr);
    const engine::Object* bar = entry->FindChild("line");
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->ActiveSelf());
    const auto* text = entry->FindChild("text")->GetComponent<engine::TextLabel>();
    const float textWidth = text->PreferredWidth();
    EXPECT_GT(textWidth, 0);
    // The found word fades under its bar, while the ones still to find keep their ink.
    const auto* still = Words().words[1].wordTextUI->FindChild("text")->GetComponent<engine::TextLabel>();
    EXPECT_GT(text->color.r, still->color.r + 0.2f);
    EXPECT_FLOAT_EQ(bar->rect.size.x, textWidth);
    ASSERT_FALSE(Lines().lines.empty()) << "the found word's line is on the board";
    const engine::Color boardLine = Lines().lines.front()->GetComponent<engine::Image>()->color;
    EXPECT_EQ(bar->GetComponent<engine::Image>()->color, boardLine);
    EXPECT_NE(ColorController::CurrentColor(), boardLine) << "the cycle moved on";

    // A failed attempt is drawn in the colour the next found word will get.
    DragThrough({{0, 0}});
    const Word& second = Words().words[1];
    const engine::Color next = ColorController::CurrentColor();
    ASSERT_FALSE(CellsOf(second).empty());
    DragLine(CellsOf(second).back(), CellsOf(second).front());
    EXPECT_EQ(second.wordTextUI->FindChild("line")->GetComponent<engine::Image>()->color, next);
    EXPECT_EQ(Lines().lines.back()->GetComponent<engine::Image>()->color, next);
}

TEST_F(WordControllerTest, TheHintPointsOnlyAtWordsStillToFind) {
    Start("RHINO,EMU,CAT");
    ASSERT_EQ(Words().words.size(), 3u);
    for (std::size_t i = 0; i < 2; ++i) DragLine(CellsOf(Words().words[i]).front(), CellsOf(Words().words[i]).back());
    auto hints = [](const Word& word) { return word.Letters.front()->GetComponent<engine::Animator>()->Count("hint"); };
    for (int i = 0; i < 20; ++i) Words().HighlightRandomWordFirstLetter();
    EXPECT_EQ(hints(Words().words[2]), 20);
    EXPECT_GT(Playing(&AudioManager::pistaAudio), 0);
    app.RunFor(3);

    DragLine(CellsOf(Words().words[2]).front(), CellsOf(Words().words[2]).back());
    Words().HighlightRandomWordFirstLetter();
    EXPECT_EQ(hints(Words().words[2]), 20);
    EXPECT_EQ(Playing(&AudioManager::pistaAudio), 0) << "nothing left to hint: no sound";
}

}  // namespace
