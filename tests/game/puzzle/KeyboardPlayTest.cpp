// The puzzle played from the keyboard: the board is one stop whose cursor the arrows move,
// Space and Enter mark the first letter and then the last, and Tab walks the buttons.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "game/puzzle/BoardKeys.h"
#include "tests/game/puzzle/PuzzleSceneFixture.h"

namespace {

using puzzletest::CellPos;
using puzzletest::Level;

const std::string kKeyAnimals = "BEAVER,DONKEY,FERRET,JAGUAR,MONKEY,RABBIT,TURTLE,WALRUS,BADGER";

class KeyboardPlayTest : public puzzletest::PuzzleSceneTest {
protected:
    BoardKeys& Keys() const { return *engine::Find("Board")->GetComponent<BoardKeys>(); }
    // One step per key lets the game handle it before the test reads the cursor or sends another.
    void Key(const std::string& key) {
        app.Input().Key(key);
        app.Step();
    }
    // Walks the rows first, then the columns: from 0-0 to 2-1 it presses Down twice and Right
    // once. The cell must be on the board, because the cursor stops at the edges and a loop
    // towards a cell outside would never end.
    void MoveTo(CellPos at) {
        while (Keys().CursorRow() < at.x) Key("Down");
        while (Keys().CursorRow() > at.x) Key("Up");
        while (Keys().CursorColumn() < at.y) Key("Right");
        while (Keys().CursorColumn() > at.y) Key("Left");
    }
    // A cell without a cursor child and a cell whose cursor is hidden both count as having none.
    bool CursorOn(CellPos at) const {
        const engine::Object* cursor = Cell(at)->FindChild("Cursor");
        return cursor && cursor->ActiveSelf();
    }
};

TEST_F(KeyboardPlayTest, AWholeBoardIsFoundWithArrowsSpaceAndEnter) {
    Start(kKeyAnimals);
    // The first arrow only brings the focus to the board; the cursor shows on 0-0 and does not
    // move yet.
    Key("Right");
    ASSERT_EQ(app.Input().Focused(), engine::Find("Board")) << "an arrow gives the board the focus";
    EXPECT_TRUE(CursorOn({0, 0}));
    // Swaps the two keys after each word, so both Space and Enter are tried for the first letter
    // and for the last.
    bool enter = false;
    for (const Word& word : Words().words) {
        const std::vector<CellPos> cells = CellsOf(word);
        MoveTo(cells.front());
        EXPECT_TRUE(CursorOn(cells.front()));
        Key(enter ? "Enter" : "Space");
        EXPECT_TRUE(Marked(cells.front()));
        EXPECT_TRUE(Clock().timerWorking);
        MoveTo(cells.back());
        EXPECT_FALSE(CursorOn(cells.front())) << "one cursor";
        Key(enter ? "Space" : "Enter");
        EXPECT_TRUE(IsStruck(word)) << word.Letters.size() << " letters";
        enter = !enter;
    }
    EXPECT_EQ(SoupGenerator::wordsFound.Get(), SoupGenerator::wordsToFind.Get());
    EXPECT_TRUE(SoupGenerator::endGame.Get());
}

TEST_F(KeyboardPlayTest, TheCursorStopsAtTheEdgesAndShowsOnlyWithTheFocus) {
    Start(kKeyAnimals, Level::_6x6);
    Key("Up");
    Key("Left");
    Key("Left");
    EXPECT_EQ(Keys().CursorRow(), 0);
    EXPECT_EQ(Keys().CursorColumn(), 0);
    // Eight presses are more than the six rows need, so the cursor has to stop at row 5 and not
    // wrap round to the top.
    for (int i = 0; i < 8; ++i) Key("Down");
    EXPECT_EQ(Keys().CursorRow(), 5);
    EXPECT_TRUE(CursorOn({5, 0}));
    Key("Tab");
    EXPECT_NE(app.Input().Focused(), engine::Find("Board"));
    EXPECT_FALSE(CursorOn({5, 0})) << "the board lost the focus";
}

TEST_F(KeyboardPlayTest, TabReachesEveryButtonOfThePuzzleAndEnterPressesIt) {
    Start(kKeyAnimals);
    std::vector<std::string> order;
    // Eight stops and one press more, to show that the order wraps round to the board.
    for (int i = 0; i < 9; ++i) {
        Key("Tab");
        order.push_back(app.Input().Focused()->Name());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Board", "Size6x6", "Size9x9", "Size12x12", "Size15x15", "ResetButton",
                                               "ClueButton", "SettingsButton", "Board"}));
    // From the board, one step back wraps to the last stop, the settings button.
    Key("Shift+Tab");
    ASSERT_EQ(app.Input().Focused()->Name(), "SettingsButton");
    Key("Enter");
    app.RunFor(0.5);
    EXPECT_TRUE(engine::Find("SettingsWindow"));
    EXPECT_EQ(app.Input().Focused(), nullptr) << "the window opens with nothing focused";
    // With the window open, Tab goes to a button inside it and not to the board behind.
    Key("Tab");
    EXPECT_EQ(app.Input().Focused()->Name(), "SoundButton");
}

}  // namespace
