// Reading a word list: words no board can show are skipped with a warning, a list with
// nothing to play (or far too large) is reported once, and the board then says so.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/services/Log.h"
#include "game/puzzle/WordList.h"
#include "tests/engine/TestApp.h"
#include "tests/game/puzzle/PuzzleSceneFixture.h"

namespace {

using puzzle::Families;
using Texts::LanguageCode;

// Counts lines of exactly this level, not of this level or above. Beside a check on one message's
// text, a total of 1 shows that no second error of another wording was logged.
int Count(const engine::LogCapture& log, engine::LogLevel level) {
    int count = 0;
    for (const auto& line : log.Lines()) count += line.level == level;
    return count;
}

// In a list, "|" separates families and "," separates words. Both the kept families and the
// warnings are compared whole, so a wrong order, an extra warning or a missing one fails the row.
// The family number in a warning counts from 1 over the list as written: "R2D2" leaves family 2
// empty, yet the word after the next "|" is still reported as family 3.
TEST(WordListTest, WordsNoBoardCanShowAreSkippedWithAWarningNamingThem) {
    struct Case {
        LanguageCode language;
        std::string list;
        Families kept;
        std::vector<std::string> warnings;
    };
    // The first list breaks its literal after \xC3 because a hex escape takes as many hex digits
    // as follow, and would otherwise swallow the E. The byte C3 opens a two-byte UTF-8 sequence
    // and E cannot continue one, so the word is invalid.
    const Case cases[] = {
        {LanguageCode::EN,
         "BEE,SEA-LION,OWL|RED,BL\xC3"
         "E",
         {{"BEE", "OWL"}, {"RED"}},
         {"Word list EN, family 1: the word \"SEA-LION\" holds \"-\", which is not a letter of EN; skipped",
          "Word list EN, family 2: the word \"BL\\xC3E\" is not valid UTF-8; skipped"}},
        // Lower case is fine (the board shows capitals); a space, a digit or another script is not.
        {LanguageCode::EN,
         "bee,ICE CREAM|R2D2|ЛЕВ",
         {{"bee"}},
         {"Word list EN, family 1: the word \"ICE CREAM\" holds \" \", which is not a letter of EN; skipped",
          "Word list EN, family 2: the word \"R2D2\" holds \"2\", which is not a letter of EN; skipped",
          "Word list EN, family 3: the word \"ЛЕВ\" holds \"Л\", which is not a letter of EN; skipped"}},
        {LanguageCode::ES, "ÑANDÚ,PINGÜINO,CAMIÓN", {{"ÑANDÚ", "PINGÜINO", "CAMIÓN"}}, {}},
        {LanguageCode::RU,
         "ЁЖ,LION",
         {{"ЁЖ"}},
         {"Word list RU, family 1: the word \"LION\" holds \"L\", which is not a letter of RU; skipped"}},
        {LanguageCode::TU, "IŞIK,İĞNE,ılık", {{"IŞIK", "İĞNE", "ılık"}}, {}},
        {LanguageCode::DE, "STRAßE,BÄR", {{"STRAßE", "BÄR"}}, {}},
        // Longer than the largest board; overlong and surrogate encodings; a control character.
        {LanguageCode::EN,
         "ABCDEFGHIJKLMNOP,ABCDEFGHIJKLMNO|\xC0\xAF,\xED\xA0\x80|TAB\tS",
         {{"ABCDEFGHIJKLMNO"}},
         {"Word list EN, family 1: the word \"ABCDEFGHIJKLMNOP\" is longer than the largest board (15 letters); "
          "skipped",
          "Word list EN, family 2: the word \"\\xC0\\xAF\" is not valid UTF-8; skipped",
          "Word list EN, family 2: the word \"\\xED\\xA0\\x80\" is not valid UTF-8; skipped",
          "Word list EN, family 3: the word \"TAB\\x09S\" holds U+0009, which is not a letter of EN; skipped"}},
        // Empty pieces go silently, and so do the families they leave empty.
        {LanguageCode::EN, "|,A,,|||B,", {{"A"}, {"B"}}, {}},
        {LanguageCode::EN, "", {}, {}},
    };
    // The capture is new for each row, so its lines come from this call alone. Once the texts
    // match, the count at Warning level equals the number of lines, which means that no line was
    // logged at another level.
    for (const Case& c : cases) {
        engine::LogCapture log;
        EXPECT_EQ(puzzle::ReadWordList(c.list, c.language), c.kept) << c.list;
        std::vector<std::string> lines;
        for (const auto& line : log.Lines()) lines.push_back(line.text);
        EXPECT_EQ(lines, c.warnings) << c.list;
        EXPECT_EQ(Count(log, engine::LogLevel::Warning), static_cast<int>(c.warnings.size()));
    }
}

class UnusableListTest : public enginetest::EngineTest {
protected:
    // Supply creates its object in the active scene, so a scene is loaded before the first test
    // line runs.
    UnusableListTest() { Load(); }

    // A fresh supply (the next launch) with `list` as the English list.
    WordGetter* Supply(const std::string& list) {
        // The old supply has to be gone before the next one is added, since both would claim the
        // same Instance. The step lets the destruction finish.
        if (WordGetter* old = WordGetter::Instance->Get()) {
            engine::Destroy(&old->GetObject());
            app.Step();
        }
        // The text is set after the component is added, and the tests start their log capture only
        // after this returns. The error they count therefore has to come from the first HasWords
        // or GetWord call, not from creating the supply.
        auto* supply = app.Scenes().Active()->CreateRoot("WordGetter")->AddComponent<WordGetter>();
        supply->rawWords[0] = list;
        return supply;
    }
};

// Three ways to end with nothing: separators only, words of 17 and 21 letters where 15 is the
// most, and words holding "-" or a space.
TEST_F(UnusableListTest, AListWithNoUsableFamilyIsReportedOnceAndGivesNoWords) {
    const std::string cases[] = {"|,|,,||", "ABCDEFGHIJKLMNOPQ,ABCDEFGHIJKLMNOPQRSTU", "A-B|C D"};
    for (const std::string& list : cases) {
        WordGetter* supply = Supply(list);
        engine::LogCapture log;
        EXPECT_FALSE(supply->HasWords()) << list;
        // With HasWords above, this makes six queries on one supply, the first GetWord with true
        // and the rest with false. They must share a single error, so the failed reading has to be
        // remembered.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(supply->GetWord(i == 0), "") << list;
        EXPECT_EQ(log.Count("The word list words/EN yields no usable word family; the board shows no words"), 1)
            << list;
        EXPECT_EQ(Count(log, engine::LogLevel::Error), 1) << list;
        // Nothing is stored for a list with nothing to play.
        EXPECT_FALSE(app.Prefs().HasKey("PP_families_0")) << list;
    }
    ASSERT_FALSE(app.Prefs().HasKey("PP_families_0"));
    // A usable list afterwards is played as usual.
    EXPECT_EQ(Supply("CAT")->GetWord(true), "CAT");
}

// The loop stops 1 to 8 bytes past the limit and EMU adds 3, so the text is 4 to 11 bytes too
// large. The words themselves are all playable, which leaves the size as the only ground for
// refusal.
TEST_F(UnusableListTest, AListLargerThanTheLimitIsRefusedWithOneError) {
    // Just over the limit: many families of short words (the shuffle's worst shape).
    std::string huge;
    while (huge.size() <= puzzle::kLargestWordList) huge += "CAT,DOG|";
    huge += "EMU";
    WordGetter* supply = Supply(huge);
    engine::LogCapture log;
    EXPECT_EQ(supply->GetWord(true), "");
    // The message names the real size in bytes, so the expected text is built from the string
    // rather than written out.
    EXPECT_EQ(log.Count("The word list words/EN is larger than 1 MB (" + std::to_string(huge.size()) +
                        " bytes); not read, the board shows no words"),
              1);
    EXPECT_EQ(Count(log, engine::LogLevel::Error), 1);

    // A list at the limit is read.
    std::string largest;
    while (largest.size() + 8 + 3 <= puzzle::kLargestWordList) largest += "CAT,DOG|";
    // The loop adds 8 bytes only while 3 more would still fit, so EMU ends the text at most 7
    // bytes below the limit and not above it.
    largest += "EMU";
    ASSERT_LE(largest.size(), puzzle::kLargestWordList);
    // Which family is played first is not fixed, so the test asks only for some word.
    EXPECT_FALSE(Supply(largest)->GetWord(true).empty());
}

// Here rawWords is left untouched and the text comes from words/EN.txt in the assets folder. A
// file holding only a line ending must count as empty.
TEST(UnusablePackagedListTest, AnEmptyOrOversizedPackagedListIsReportedOnce) {
    struct Case {
        std::string content;
        std::string error;
    };
    // 300000 pieces of 8 bytes make 2400000, and "EMU" with its newline adds 4. That gives the
    // 2400004 in the expected message, so the size is taken before the line ending is dropped.
    std::string huge;
    for (int i = 0; i < 300000; ++i) huge += "CAT,DOG|";
    huge += "EMU\n";
    const Case cases[] = {
        {"", "The word list words/EN yields no usable word family; the board shows no words"},
        {"\r\n", "The word list words/EN yields no usable word family; the board shows no words"},
        {huge, "The word list words/EN is larger than 1 MB (2400004 bytes); not read, the board shows no words"},
    };
    // The process id and a random number keep test runs going on at the same time out of each
    // other's folder.
    std::random_device random;
    const auto dir = std::filesystem::temp_directory_path() /
                     ("words-test-" + std::to_string(getpid()) + "-" + std::to_string(random()));
    std::filesystem::create_directories(dir / "words");
    for (const Case& c : cases) {
        // The stream is a temporary: it closes at the end of this statement, so the file is
        // complete before the app starts. Opening it again cuts off the previous row's text, and
        // binary mode keeps "\r\n" as written.
        std::ofstream(dir / "words" / "EN.txt", std::ios::binary) << c.content;
        engine::AppOptions options = enginetest::TestOptions();
        options.assetsDir = dir.string();
        engine::App app(options, std::make_unique<engine::HeadlessPlatform>());
        // The scene stays empty; it is there only to hold the supply.
        app.Scenes().Register("Test", [](engine::Scene&) {});
        app.Scenes().LoadNow("Test");
        auto* supply = app.Scenes().Active()->CreateRoot("WordGetter")->AddComponent<WordGetter>();
        engine::LogCapture log;
        EXPECT_FALSE(supply->HasWords());
        EXPECT_EQ(supply->GetWord(true), "");
        EXPECT_EQ(supply->GetWord(false), "");
        EXPECT_EQ(log.Count(c.error), 1) << c.error;
        EXPECT_EQ(Count(log, engine::LogLevel::Error), 1) << c.error;
        // This matters for the oversized row, where keeping the text would hold 2.4 MB for
        // nothing.
        EXPECT_TRUE(supply->rawWords[0].empty()) << "the refused text is not kept";
    }
    // The loop holds only EXPECT checks, which do not leave the test, so the folder is removed
    // even after a failed row.
    std::filesystem::remove_all(dir);
}

class NoWordsBoardTest : public puzzletest::PuzzleSceneTest {};

TEST_F(NoWordsBoardTest, TheBoardSaysSoInsteadOfShowingAGridWithNothingToFind) {
    // The capture starts before the board because the list is read, and its error logged, while
    // the board is being set up.
    engine::LogCapture log;
    Start("SEA-LION,ICE CREAM");
    EXPECT_EQ(SoupGenerator::wordsToFind.Get(), 0);
    engine::Object* message = Generator().noWordsMessage.Get();
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->ActiveInHierarchy());
    EXPECT_EQ(message->GetComponent<engine::TextLabel>()->Text(), "No words to find");
    EXPECT_FALSE(Generator().letterContainers[static_cast<std::size_t>(SoupGenerator::LevelIndex())]->ActiveSelf());
    EXPECT_EQ(log.Count("The word list words/EN yields no usable word family; the board shows no words"), 1);
    // This is the message for a word that finds no room on the grid. Its absence shows that the
    // skipped words were not handed on to be placed.
    EXPECT_FALSE(log.Contains("Esta palabra no encuentra hueco y se queda fuera: "));
}

// The counterpart of the test above: the message object exists here too, but it is inactive and
// the level's letter container is shown instead.
TEST_F(NoWordsBoardTest, ABoardWithWordsHidesTheMessage) {
    Start("CAT,DOG,EMU");
    EXPECT_EQ(SoupGenerator::wordsToFind.Get(), 3);
    ASSERT_NE(Generator().noWordsMessage.Get(), nullptr);
    EXPECT_FALSE(Generator().noWordsMessage->ActiveInHierarchy());
    EXPECT_TRUE(Generator().letterContainers[static_cast<std::size_t>(SoupGenerator::LevelIndex())]->ActiveSelf());
}

}  // namespace
