// One game in the real puzzle scene: the first-game splash, the board and its word list,
// a family that runs out, the end sequence and the next board, and the in-game buttons.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/services/Log.h"
#include "engine/services/Utf8.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "game/puzzle/BlockList.h"
#include "game/puzzle/DifficultyLevelButton.h"
#include "game/puzzle/FamilyOrder.h"
#include "tests/game/puzzle/PuzzleSceneFixture.h"

namespace {

using puzzletest::CellPos;
using puzzletest::Level;

// Two families split by "|", ten comma-separated words in each. No word is in both, so one word
// off a board tells which family it came from. Ten is one more than the nine words a 9x9 board
// takes here, so the family does not run out, and no word is longer than five letters, so all fit
// a 6x6 side.
const std::string kTwoFamilies =
    "RED,BLUE,GREEN,PINK,GREY,BLACK,WHITE,BROWN,GOLD,TEAL|ONE,TWO,SIX,TEN,FOUR,FIVE,NINE,EIGHT,SEVEN,THREE";

// Splits the list with the game's own parser, so tests and game agree on what a family is. The set
// drops order and repeats; `index` must be below the number of families, as it is not checked.
std::set<std::string> FamilyWords(const std::string& list, std::size_t index) {
    const auto families = puzzle::RawWordsToFamiliesArray(list);
    return {families[index].begin(), families[index].end()};
}

class SoupGeneratorTest : public puzzletest::PuzzleSceneTest {
protected:
    // Spells the words from the labels of their cells instead of reading `wordText`, so comparing
    // the result with the word list tests the board itself. Two equal words would collapse into
    // one entry.
    std::set<std::string> OnBoard() const {
        std::set<std::string> texts;
        for (const Word& word : Words().words) {
            std::string text;
            for (const auto& cell : word.Letters)
                text += cell->FindChild("Text")->GetComponent<engine::TextLabel>()->Text();
            texts.insert(text);
        }
        return texts;
    }
    // Drags from first to last letter, one frame a cell, with no pause between words. The last
    // release can therefore end the game, and callers count the celebration's time from the
    // return.
    void FindAll() {
        for (const Word& word : Words().words) DragLine(CellsOf(word).front(), CellsOf(word).back());
    }
    // False when the object is missing, when it has no button, or when the button itself refuses
    // the press.
    bool Press(const std::string& name) {
        engine::Object* object = engine::Find(name);
        auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
        return button && button->Press();
    }
};

// Loads the scene by hand because `Start` switches the splash off.
TEST_F(SoupGeneratorTest, TheFirstGameWaitsForTheSplashAndLaterGamesHideIt) {
    app.Scenes().LoadNow("Word_Search");
    WordGetter::Instance->Get()->rawWords[0] = kTwoFamilies;
    // Stops just short of five seconds; the further 0.2 s below reaches 5.1 s, so the two checks
    // bracket the moment the splash gives way to the board.
    app.RunFor(4.9);
    EXPECT_TRUE(Generator().soup.empty());
    engine::Object* overlay = engine::Find("SplashOverlay");
    ASSERT_TRUE(overlay);
    EXPECT_EQ(app.Input().TouchTargetAt({540, 1600}), overlay);
    app.RunFor(0.2);
    ASSERT_EQ(Side(), 9);
    EXPECT_TRUE(engine::Find("SplashOverlay")) << "the overlay stays, no longer catching touches";
    EXPECT_NE(app.Input().TouchTargetAt({540, 1600}), overlay);

    // The second load gets a single frame, so a splash that still held the board back would leave
    // it empty here.
    app.Scenes().LoadNow("Word_Search");
    app.Step();
    EXPECT_FALSE(engine::Find("SplashOverlay"));
    EXPECT_EQ(Side(), 9);
}

TEST_F(SoupGeneratorTest, TheBoardHoldsTheListedWordsAmongFillerLettersAndComesInCellByCell) {
    SoupGenerator::displaySplash = false;
    app.Scenes().LoadNow("Word_Search");
    WordGetter::Instance->Get()->rawWords[0] = kTwoFamilies;
    // One frame builds the whole grid but leaves its last cell hidden. `Start` would run two
    // seconds and miss that state.
    app.Step();
    ASSERT_EQ(Side(), 9);
    // Cells are named after their place and laid out row by row from the top.
    EXPECT_EQ(Cell({0, 0})->Name(), "0-0");
    EXPECT_EQ(Cell({3, 7})->Name(), "3-7");
    EXPECT_FALSE(Cell({8, 8})->ActiveSelf()) << "the letters come in one after another";
    app.RunFor(2);
    EXPECT_TRUE(Cell({8, 8})->ActiveSelf());
    // In a `CellPos`, x is the row and y the column: raising y moves right on the screen, raising
    // x moves down.
    EXPECT_GT(Centre({0, 1}).x, Centre({0, 0}).x);
    EXPECT_GT(Centre({1, 0}).y, Centre({0, 0}).y) << "screen pixels grow downwards";
    EXPECT_EQ(Cell({0, 0})->GetComponent<engine::Animator>()->Count("spawn"), 1);

    ASSERT_EQ(SoupGenerator::wordsToFind.Get(), 9);
    std::set<std::string> listed;
    for (const Word& word : Words().words) {
        const engine::Object* text = word.wordTextUI->FindChild("text");
        EXPECT_TRUE(text->ActiveSelf());
        EXPECT_EQ(text->GetComponent<engine::TextLabel>()->Text(), word.wordText);
        listed.insert(word.wordText);
    }
    EXPECT_EQ(listed.size(), 9u) << "no word twice";
    EXPECT_EQ(OnBoard(), listed) << "every entry is spelled by its cells";
    // One listed word is enough to pick the family, since the two share none; the loop below then
    // holds the other words to the same one.
    const auto family = FamilyWords(kTwoFamilies, 0).count(*listed.begin()) ? FamilyWords(kTwoFamilies, 0)
                                                                            : FamilyWords(kTwoFamilies, 1);
    for (const std::string& word : listed) EXPECT_TRUE(family.count(word)) << word << " comes from one family";
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) {
            const std::string letter = Cell({x, y})->FindChild("Text")->GetComponent<engine::TextLabel>()->Text();
            // Decoded before counting, because one letter may take several bytes in UTF-8.
            EXPECT_EQ(engine::Utf8::Decode(letter).size(), 1u) << x << "-" << y;
            EXPECT_NE(letter, "-");
        }
}

TEST_F(SoupGeneratorTest, AFamilyThatRunsOutEndsTheBoardWithTheWordsPlaced) {
    // Capturing starts before the board is built, as the message is logged while the words are
    // being placed.
    engine::LogCapture log;
    Start("LION,BEAR,WOLF,LION,SEAL");
    // LION is listed twice, so five entries give four different words.
    EXPECT_EQ(SoupGenerator::wordsToFind.Get(), 4);
    EXPECT_EQ(Words().words.size(), 4u);
    EXPECT_EQ(log.Count("The family has no further word that is not on the board; the board keeps its 4 words"), 1);
}

TEST_F(SoupGeneratorTest, AWordLongerThanTheBoardIsLeftOut) {
    engine::LogCapture log;
    // HIPPOPOTAMUS has 12 letters against a side of 6, so no direction can hold it; the other
    // three words are still placed.
    Start("HIPPOPOTAMUS,CAT,DOG,EMU", Level::_6x6);
    EXPECT_EQ(SoupGenerator::wordsToFind.Get(), 3);
    EXPECT_TRUE(log.Contains("Esta palabra no encuentra hueco y se queda fuera: HIPPOPOTAMUS"));
}

TEST_F(SoupGeneratorTest, AfterTheCelebrationTheNextBoardComesFromTheNextFamily) {
    Start(kTwoFamilies, Level::_6x6);
    const std::set<std::string> first = OnBoard();
    FindAll();
    EXPECT_TRUE(SoupGenerator::endGame.Get());
    EXPECT_TRUE(engine::Find("Celebration"));
    EXPECT_EQ(Playing(&AudioManager::celebracionAudio), 1);
    engine::Object* board = engine::Find("WordSearch");
    app.RunFor(3.0);
    // A new-board press is ignored while the celebration plays.
    EXPECT_TRUE(Press("ResetButton"));
    // This reaches 3.4 s after the last word. The reset button normally swaps the board after 0.1
    // s, so an unchanged board shows that the press had no effect; the next 0.2 s passes the 3.5 s
    // mark.
    app.RunFor(0.4);
    EXPECT_EQ(engine::Find("WordSearch"), board);
    app.RunFor(0.2);
    ASSERT_NE(engine::Find("WordSearch"), board) << "the scene is loaded afresh 3.5 s after the last word";
    app.Step();
    EXPECT_FALSE(SoupGenerator::endGame.Get());
    EXPECT_FALSE(engine::Find("Celebration"));
    EXPECT_EQ(Side(), 6) << "the same size again";
    EXPECT_EQ(app.Prefs().GetInt("PP_families_family_index_0"), 1);
    const std::set<std::string> next = OnBoard();
    ASSERT_FALSE(next.empty());
    // Which family came first is not assumed: it is worked out from a word of the first board, and
    // the other one is expected now.
    const auto& nextFamily = FamilyWords(kTwoFamilies, FamilyWords(kTwoFamilies, 0).count(*first.begin()) ? 1 : 0);
    for (const std::string& word : next) EXPECT_TRUE(nextFamily.count(word)) << word;
    EXPECT_EQ(SoupGenerator::wordsFound.Get(), 0);
    EXPECT_EQ(LinesOnBoard(), 0u);
}

TEST_F(SoupGeneratorTest, TheSizeButtonsShowTheChoiceAndStartANewBoardOfTheirSize) {
    Start(kTwoFamilies);
    // Both helpers look the button up by name at each call, because a new board reloads the scene
    // and pointers to the old buttons would dangle.
    auto colourOf = [](const char* name) { return engine::Find(name)->GetComponent<engine::Image>()->color; };
    auto choice = [](const char* name) { return engine::Find(name)->GetComponent<DifficultyLevelButton>(); };
    EXPECT_EQ(colourOf("Size9x9"), choice("Size9x9")->selectedColor);
    EXPECT_EQ(colourOf("Size6x6"), choice("Size6x6")->normalColor);
    // If the two colours were equal, the checks around this one would pass whatever size was
    // chosen.
    EXPECT_NE(choice("Size6x6")->normalColor, choice("Size6x6")->selectedColor);

    ASSERT_TRUE(Press("Size12x12"));
    app.RunFor(1);
    EXPECT_EQ(Side(), 12);
    EXPECT_EQ(colourOf("Size12x12"), choice("Size12x12")->selectedColor);
    EXPECT_EQ(colourOf("Size9x9"), choice("Size9x9")->normalColor);

    // The size already chosen still starts a new board, as the new-board button does.
    const engine::Object* board = engine::Find("WordSearch");
    ASSERT_TRUE(Press("Size12x12"));
    app.RunFor(0.5);
    EXPECT_NE(engine::Find("WordSearch"), board);
    // Fetched again, since the last press replaced the board and the next comparison needs the
    // current one.
    board = engine::Find("WordSearch");
    ASSERT_TRUE(Press("ResetButton"));
    app.Step();
    EXPECT_EQ(engine::Find("WordSearch"), board) << "the new board waits 0.1 s for the press to show";
    app.RunFor(0.2);
    EXPECT_NE(engine::Find("WordSearch"), board);
    EXPECT_EQ(Side(), 12);
}

}  // namespace

namespace {

// The board's letters and which cells hold a placed word.
puzzle::LetterGrid BoardLetters(const SoupGenerator& generator) {
    // Returns letters alone; the caller marks the placed cells itself. Taking the first decoded
    // character requires that no label is empty.
    const int side = static_cast<int>(generator.soup.size());
    puzzle::LetterGrid grid(side);
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y) {
            const engine::Object* cell = generator.soup[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)].Get();
            grid.Set(x, y, engine::Utf8::Decode(cell->FindChild("Text")->GetComponent<engine::TextLabel>()->Text())[0]);
        }
    return grid;
}

class BoardScreenTest : public SoupGeneratorTest {};

// With filler letters that spell POO and POOP everywhere, the screen draws the filler cells
// again until no run through one reads a blocked word; the placed words keep their cells.
TEST_F(BoardScreenTest, NoBlockedWordReadsAcrossAFillerCellAndThePlacedWordsStay) {
    SoupGenerator::displaySplash = false;
    app.Scenes().LoadNow("Word_Search");
    WordGetter::Instance->Get()->rawWords[0] = kTwoFamilies;
    // Has to come after the load, which creates the generator, and before the first frame, which
    // draws the filler. X and Z leave the redraw something harmless to choose.
    Generator().allLetters[0] = "POXZ";
    app.RunFor(2);
    const puzzle::BlockList* blocked = SoupGenerator::BlockListOf(0);
    ASSERT_NE(blocked, nullptr);
    const puzzle::LetterGrid grid = BoardLetters(Generator());
    // One flag per cell, row by row: on a 9x9 board, cell 3-7 is at 3 * 9 + 7 = 34. All start as
    // filler, and the loop clears those a placed word uses.
    std::vector<bool> filler(static_cast<std::size_t>(grid.Side() * grid.Side()), true);
    for (const Word& word : Words().words) {
        std::string text;
        for (const CellPos at : CellsOf(word)) {
            filler[static_cast<std::size_t>(at.x * grid.Side() + at.y)] = false;
            text += engine::Utf8::Encode(grid.At(at.x, at.y));
        }
        // A redraw that touched a placed cell would change the spelling here.
        EXPECT_EQ(text, word.wordText);
    }
    EXPECT_TRUE(puzzle::FindBlockedWords(grid, filler, *blocked).empty());
}

}  // namespace

// A missing or damaged block list: one warning for the language, and its boards are drawn as
// they would be without one.
TEST(BlockListAssetTest, AMissingOrDamagedListWarnsOnceAndTheBoardIsNotScreened) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder. The
    // full copy lets the list be altered without touching the source assets.
    const fs::path assets = fs::path(::testing::TempDir()) / ("blocklist-assets-" + std::to_string(::getpid()));
    fs::remove_all(assets);
    fs::copy(SOPA_SOURCE_ASSETS_DIR, assets, fs::copy_options::recursive);
    // Empty content stands for a missing file. The second case writes the file anew after the
    // first has deleted it; its line PO has two letters, one below the minimum.
    for (const auto& [content, warning] : std::vector<std::pair<std::string, std::string>>{
             {"", "The block list blocklist/EN is missing; boards in this language are not screened"},
             {"POO\nPO\n",
              "The block list blocklist/EN is damaged (line 2 is shorter than 3 letters); boards in this language "
              "are not screened"}}) {
        if (content.empty()) fs::remove(assets / "blocklist" / "EN.txt");
        else std::ofstream(assets / "blocklist" / "EN.txt") << content;
        engine::AppOptions options = puzzletest::Options();
        options.assetsDir = assets.string();
        // A new app for each case, so the list has to be read again and the second warning can
        // appear.
        engine::App app(options, std::make_unique<engine::HeadlessPlatform>());
        scenes::RegisterAll(app, {});
        SoupGenerator::displaySplash = false;
        engine::LogCapture log;
        // Two boards in one app: a warning given per board would be counted twice.
        for (int board = 0; board < 2; ++board) {
            app.Scenes().LoadNow("Word_Search");
            app.RunFor(1);
        }
        const std::vector<std::string> lines = log.Texts();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), warning), 1) << warning;
        EXPECT_EQ(SoupGenerator::BlockListOf(0), nullptr);
    }
    // The app of each case is gone by now, as it lives inside the loop body.
    fs::remove_all(assets);
}
