// The puzzle played through the headless program, as a player would: the board after the
// splash, a listed word dragged and struck through, every word found, the next board.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/puzzle/RunnerBoard.h"

namespace fs = std::filesystem;

namespace {

// Runs the program on a script and returns its standard output, line by line.
std::vector<std::string> Play(const std::string& script) {
    // The process id keeps test processes that run side by side from overwriting each other's
    // script. Calls within one process reuse the name, one after another.
    const fs::path file = fs::temp_directory_path() / ("puzzle-runner-" + std::to_string(getpid()) + ".txt");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // script before the program started below reads it.
    std::ofstream(file) << script;
    // The fixed seed lets a test run the program twice: the first run shows the board, the second
    // plays it. The quotes keep a path with spaces in one shell argument.
    const std::string command =
        std::string("'") + SOPA_BINARY + "' --headless --seed 7 --script '" + file.string() + "'";
    std::vector<std::string> lines;
    // If the program can't be started the result is empty, and the callers fail at their first
    // check of the line or word count.
    if (FILE* out = popen(command.c_str(), "r")) {
        std::array<char, 512> buffer{};
        // A line longer than the buffer arrives in several pieces, so the text is joined whole
        // before it is cut into lines.
        std::string text;
        while (std::fgets(buffer.data(), buffer.size(), out)) text += buffer.data();
        // Waits for the program to end, so the script is no longer needed when it is removed
        // below.
        pclose(out);
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
    }
    fs::remove(file);
    return lines;
}

using Board = runnertest::RunnerBoard;

Board Read(const std::vector<std::string>& lines) { return runnertest::ReadRunnerBoard(lines); }

// "drag X0 Y0 X1 Y1" over the word, in whichever of the eight directions it reads.
std::optional<std::string> DragFor(const Board& board, const std::string& word) {
    const auto span = runnertest::FindOnBoard(board, word);
    if (!span) return std::nullopt;
    return "drag " + std::to_string(span->fromRow) + " " + std::to_string(span->fromColumn) + " " +
           std::to_string(span->toRow) + " " + std::to_string(span->toColumn);
}

// The line must match in full, so "[info] 1/9" is not satisfied by a longer message that contains
// it.
bool HasRunnerLine(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// After the brand splash (2.5 s) and the first game's own splash (5 s) the board is built and
// its letters come in.
const std::string kOpening = "wait 10\nboard\nwords\n";

TEST(PuzzleRunnerTest, ABoardOfNineWordsAndTheCellsOnScreen) {
    const auto lines = Play(kOpening + "cellpos 0 0\ncellpos 8 8\ncellpos 9 0\ndrag 0 0 0\nquit\n");
    std::vector<std::string> plain;
    for (const std::string& line : lines)
        if (line.rfind("[", 0) != 0) plain.push_back(line);
    // Nine rows, nine words and two cell positions. The other two commands are refused, and their
    // "[error]" lines were filtered out above.
    ASSERT_EQ(plain.size(), 9u + 9u + 2u);
    // The two positions are cut off, or Read would count them as words ten and eleven.
    const Board board = Read(std::vector<std::string>(plain.begin(), plain.end() - 2));
    ASSERT_EQ(board.letters.size(), 9u);
    for (const auto& row : board.letters) EXPECT_EQ(row.size(), 9u);
    EXPECT_EQ(board.words.size(), 9u);
    for (const std::string& word : board.words) EXPECT_TRUE(DragFor(board, word)) << word << " is on the board";

    // The two corners in screen pixels (y down): the top left first.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Rows take indexes 0 to 8 and words 9 to 17, so the positions start at 18.
    ASSERT_EQ(std::sscanf(plain[18].c_str(), "%f %f", &x0, &y0), 2);
    ASSERT_EQ(std::sscanf(plain[19].c_str(), "%f %f", &x1, &y1), 2);
    EXPECT_LT(x0, x1);
    EXPECT_LT(y0, y1);
    // The refused drag comes after the refused cell in the script, so seeing both errors also
    // shows that the script goes on after the first.
    EXPECT_TRUE(HasRunnerLine(lines, "[error] No cell 9-0 on a board of 9"));
    EXPECT_TRUE(HasRunnerLine(lines, "[error] Malformed command: drag 0 0 0 (expected: drag ROW0 COL0 ROW1 COL1)"));
}

TEST(PuzzleRunnerTest, FindingEveryWordCelebratesAndBuildsTheNextBoard) {
    // This run only reveals the board. The run below repeats the same seed and opening, so drags
    // worked out here fit there.
    const Board board = Read(Play(kOpening));
    ASSERT_EQ(board.words.size(), 9u);
    std::string script = kOpening;
    for (std::size_t i = 0; i < board.words.size(); ++i) {
        const auto drag = DragFor(board, board.words[i]);
        ASSERT_TRUE(drag) << board.words[i];
        script += *drag + "\n";
        // Listing the words after the first drag shows its mark while the rest of the board is
        // still open.
        if (i == 0) script += "words\n";
    }
    // The celebration lasts 3.5 s, so 3.6 s ends just past the reload.
    script += "exists Celebration\nwait 3.6\nexists Celebration\nboard\nwords\n";
    const auto lines = Play(script);

    EXPECT_TRUE(HasRunnerLine(lines, "[info] 1/9"));
    EXPECT_TRUE(HasRunnerLine(lines, board.words[0] + " (found)"));
    EXPECT_TRUE(HasRunnerLine(lines, "[info] 9/9"));
    EXPECT_TRUE(HasRunnerLine(lines, "yes"));
    // The first "yes" answers the first "exists". The "no" must be the very next line, and the new
    // board's output starts two lines after the "yes".
    const auto after = std::find(lines.begin(), lines.end(), "yes");
    ASSERT_NE(after, lines.end());
    ASSERT_NE(after + 1, lines.end());
    EXPECT_EQ(*(after + 1), "no") << "the celebration goes with the reload";
    const Board next = Read(std::vector<std::string>(after + 2, lines.end()));
    ASSERT_EQ(next.letters.size(), 9u);
    ASSERT_FALSE(next.words.empty());
    for (const std::string& word : next.words) {
        EXPECT_EQ(word.find("(found)"), std::string::npos);
        EXPECT_EQ(std::find(board.words.begin(), board.words.end(), word), board.words.end())
            << word << " is from the next family";
    }
}

// A later launch (the rate prompt is eligible): nothing over the splash or the first game's
// intro; the prompt comes 5 s after the first board is completed, as the next board is in.
TEST(PuzzleRunnerTest, TheRatePromptComesAfterTheFirstCompletedBoardNotAtLaunch) {
    const Board board = Read(Play(kOpening));
    ASSERT_EQ(board.words.size(), 9u);
    // The preference is set before the opening's wait, so it is already stored when the splash
    // ends and the first board is built.
    std::string script = "pref set PP_TRIEDSHOW int 1\n" + kOpening + "exists RatePrompt\n";
    for (const std::string& word : board.words) {
        const auto drag = DragFor(board, word);
        ASSERT_TRUE(drag) << word;
        script += *drag + "\n";
    }
    // The two questions fall 4.5 s and 5.5 s after the last drag, on either side of the 5 s delay.
    // The new board, loaded after 3.5 s, is in by then.
    script += "wait 4.5\nexists RatePrompt\nwait 1\nexists RatePrompt\nwords\n";
    const auto lines = Play(script);
    std::vector<std::string> answers;
    for (const std::string& line : lines)
        if (line == "yes" || line == "no") answers.push_back(line);
    // In order: after the opening, at 4.5 s and at 5.5 s.
    EXPECT_EQ(answers, (std::vector<std::string>{"no", "no", "yes"}));
    EXPECT_TRUE(HasRunnerLine(lines, "[info] 9/9"));
    // The search runs from the back, and base() of the iterator it finds is the line after that
    // "yes", where the answer to the final "words" begins.
    const auto after = std::find(lines.rbegin(), lines.rend(), "yes");
    ASSERT_NE(after, lines.rend());
    std::vector<std::string> nextWords;
    for (auto line = after.base(); line != lines.end(); ++line)
        if (line->rfind("[", 0) != 0) nextWords.push_back(*line);
    EXPECT_FALSE(nextWords.empty()) << "the next board is in";
    for (const std::string& word : nextWords) EXPECT_EQ(word.find("(found)"), std::string::npos) << word;
}

// The same word found with two taps: "tap X0 Y0" and "tap X1 Y1" for the ends of its drag.
std::string TapsFor(const std::string& drag) {
    std::istringstream in(drag);
    std::string verb, x0, y0, x1, y1;
    in >> verb >> x0 >> y0 >> x1 >> y1;
    return "tap " + x0 + " " + y0 + "\ntap " + x1 + " " + y1 + "\n";
}

TEST(PuzzleRunnerTest, EveryWordFoundWithTapsEndsTheBoard) {
    const Board board = Read(Play(kOpening));
    ASSERT_EQ(board.words.size(), 9u);
    std::string script = kOpening;
    for (const std::string& word : board.words) {
        const auto drag = DragFor(board, word);
        ASSERT_TRUE(drag) << word;
        script += TapsFor(*drag);
        if (&word == &board.words.front()) script += "words\n";
    }
    script += "exists Celebration\n";
    const auto lines = Play(script);
    EXPECT_TRUE(HasRunnerLine(lines, board.words[0] + " (found)"));
    EXPECT_TRUE(HasRunnerLine(lines, "[info] 9/9"));
    EXPECT_TRUE(HasRunnerLine(lines, "yes"));
}

// The rewarded ad plays on top of the board; its hint waits for the ad to close, and its
// letter keeps the mark until the word is found.
TEST(PuzzleRunnerTest, TheHintPlaysAfterTheAdAndItsMarkStaysUntilTheWordIsFound) {
    const auto before = Play(kOpening + "press ClueButton\nwait 1\nmarks\nwait 6\nmarks\n");
    std::vector<std::string> plain;
    for (const std::string& line : before)
        if (line.rfind("[", 0) != 0) plain.push_back(line);
    ASSERT_EQ(plain.size(), 9u + 9u + 1u) << "no mark while the ad is up, one after it";
    const Board board = Read(std::vector<std::string>(plain.begin(), plain.end() - 1));
    const std::string marked = plain.back();
    ASSERT_EQ(marked.substr(marked.find(' ')), " HintMark");
    const std::string cell = marked.substr(0, marked.find(' '));

    // The hinted word starts at the marked cell.
    std::optional<std::string> drag;
    for (const std::string& word : board.words) {
        std::string reversed(word.rbegin(), word.rend());
        for (const std::string& text : {word, reversed}) {
            const auto d = DragFor(board, text);
            if (!d) continue;
            std::istringstream in(*d);
            std::string verb, x, y;
            in >> verb >> x >> y;
            if (x + "-" + y == cell && text == word) drag = d;
        }
    }
    ASSERT_TRUE(drag) << "a word begins at " << cell;
    const auto after = Play(kOpening + "press ClueButton\nwait 7\nanim " + cell + "\nwait 5\nanim " + cell + "\n" +
                            *drag + "\nmarks\nanim " + cell + "\n");
    std::vector<std::string> tail;
    for (const std::string& line : after)
        if (line.rfind("[", 0) != 0) tail.push_back(line);
    ASSERT_GE(tail.size(), 3u);
    EXPECT_EQ(tail[tail.size() - 3], "hint +HintMark");
    EXPECT_EQ(tail[tail.size() - 2], "hint +HintMark") << "the mark outlasts the animation";
    EXPECT_EQ(tail.back(), "pop") << "found: no mark is left";
}

// The keyboard through the runner: Tab to the board, the cursor and a mark, Tab on to the
// buttons, Enter on the settings button, Escape closing its window.
TEST(PuzzleRunnerTest, KeysWalkTheFocusMarkALetterAndOpenAndCloseTheSettings) {
    const auto lines = Play(kOpening +
                            "key Tab\nfocused\nkey Down\nkey Right\nkey Space\nmarks\nkey Shift+Tab\nfocused\n"
                            "key Enter\nwait 1\nexists SettingsWindow\nfocused\nkey Escape\nwait 1\n"
                            "exists SettingsWindow\nkey Wiggle\n");
    std::vector<std::string> plain;
    for (const std::string& line : lines)
        if (line.rfind("[", 0) != 0) plain.push_back(line);
    ASSERT_GE(plain.size(), 6u);
    const std::vector<std::string> tail(plain.end() - 6, plain.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"Board", "1-1 Mark Cursor", "SettingsButton", "yes", "none", "no"}))
        << "the window opens with nothing focused";
    EXPECT_TRUE(HasRunnerLine(lines, "[info] The key Wiggle does nothing here"));
}

}  // namespace
