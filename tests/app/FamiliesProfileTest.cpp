// The families profile through the headless runner, switched on with --ads-config, against
// the same scripts with it off: where the full-screen ads come, the launch, the free hint, the
// rate prompt and the request tags. Runs are deterministic (seed 7), so a script is played
// once to read the board it reaches and again with the drags that complete it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/RunProgram.h"
#include "tests/game/puzzle/RunnerBoard.h"

namespace families_test {
namespace {

namespace fs = std::filesystem;

using Lines = std::vector<std::string>;

const std::string kProfile = "--ads-config familiesProfile=true";
// The ads past their no-ads phase at once, with a 1 s interval between full-screen ads.
const std::string kNoWait = " --ads-config avoidNoAdsPhaseForTest=true";
const std::string kShowing = "INTERSTITIAL Interstitial is loaded -> Showing interstitial...";
const std::string kTooSoon = "INTERSTITIAL Max interstitial interval has not been reached. Show interstitial cancelled";
const std::string kFreeHint = "[info] No rewarded ad to show: a free hint, one a board";
// After the brand splash and the first game's intro the board takes input; a completed
// board's celebration, an interstitial (headless it closes itself after 5 s) and the next
// board's letters take a few seconds more.
const std::string kFirstBoard = "wait 10\n";
const std::string kNextBoard = "wait 10\n";

Lines Sopa(const std::string& options, const std::string& script) {
    return apptest::RunHeadlessProgram("families", options, script);
}

int Count(const Lines& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

bool Has(const Lines& lines, const std::string& line) { return Count(lines, line) > 0; }

// Boards completed: the word count's "[info] N/N" lines.
int Completions(const Lines& lines) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        const auto slash = line.find('/');
        return line.rfind("[info] ", 0) == 0 && slash != std::string::npos &&
               line.substr(7, slash - 7) == line.substr(slash + 1);
    }));
}

// The lines between the last two "Word_Search" lines that a `scene` command printed.
Lines LastSection(const Lines& lines) {
    Lines plain;
    for (const std::string& line : lines)
        if (line.rfind("[", 0) != 0) plain.push_back(line);
    const auto end = std::find(plain.rbegin(), plain.rend(), "Word_Search");
    if (end == plain.rend()) return {};
    const auto begin = std::find(end + 1, plain.rend(), "Word_Search");
    if (begin == plain.rend()) return {};
    return Lines(begin.base(), end.base() - 1);
}

using Board = runnertest::RunnerBoard;

Board ReadBoard(const Lines& section) { return runnertest::ReadRunnerBoard(section); }

// The board on screen once `script` has run.
Board BoardAfter(const std::string& options, const std::string& script) {
    return ReadBoard(LastSection(Sopa(options, script + "scene\nboard\nwords\nscene\n")));
}

// `script` followed by the drags that find every word of the board it ends on.
std::string Completed(const std::string& options, const std::string& script) {
    const Board board = BoardAfter(options, script);
    EXPECT_FALSE(board.words.empty()) << "no board after:\n" << script;
    std::string drags;
    for (const std::string& word : board.words) {
        const auto cells = runnertest::FindOnBoard(board, word);
        EXPECT_TRUE(cells) << word << " is on the board";
        if (!cells) continue;
        drags += "drag " + std::to_string(cells->fromRow) + " " + std::to_string(cells->fromColumn) + " " +
                 std::to_string(cells->toRow) + " " + std::to_string(cells->toColumn) + "\n";
    }
    return script + drags;
}

// Settings opened and closed, New game and a size change ask for no interstitial under the
// profile (without it, each asks); a completed board's reload does, and the next board
// completed within the minute is refused although the record's interval is 1 s.
TEST(FamiliesProfileTest, InterstitialsComeOnlyAfterACelebrationAndAMinuteApart) {
    const std::string controls =
        kFirstBoard +
        "adlog\nadcalls\npress SettingsButton\nwait 1\npress CloseSettings\nwait 1\npress ResetButton\nwait 3\n"
        "press Size6x6\n" +
        kNextBoard + "adlog\nscene\nadcalls\nscene\n";
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "profile on" : "profile off");
        const Lines lines = Sopa((on ? kProfile : "") + kNoWait, controls);
        EXPECT_EQ(Count(LastSection(lines), "ShowInterstitialAd"), on ? 0 : 6)
            << "Settings open and close, New game and a size change (each closing the settings first)";
        EXPECT_EQ(Has(lines, kShowing), !on);
    }

    const std::string options = kProfile + kNoWait;
    const std::string first = Completed(options, controls) + kNextBoard + "adlog\nscene\nadcalls\nscene\n";
    const Lines afterFirst = Sopa(options, first);
    EXPECT_EQ(Count(LastSection(afterFirst), "ShowInterstitialAd"), 1);
    EXPECT_EQ(Count(afterFirst, kShowing), 1);
    EXPECT_TRUE(Has(afterFirst, "GENERAL Time between fullscreen ads: 60"));

    const Lines afterSecond = Sopa(options, Completed(options, first) + kNextBoard + "adlog\n");
    EXPECT_EQ(Completions(afterSecond), 2);
    EXPECT_EQ(Count(afterSecond, kShowing), 1);
    EXPECT_EQ(Count(afterSecond, kTooSoon), 1);
}

// The second launch is due for an app-open ad (every second launch by default).
TEST(FamiliesProfileTest, ADueLaunchShowsNoAppOpenAdAtLaunchOrOnReturnYetCountsTheLaunch) {
    const fs::path prefs = fs::temp_directory_path() / ("sopa-families-" + std::to_string(::getpid()) + ".sqlite");
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "profile on" : "profile off");
        fs::remove(prefs);
        const std::string options = (on ? kProfile : "") + kNoWait + " --prefs '" + prefs.string() + "'";
        Sopa(options, "wait 5\nquit\n");
        const Lines due = Sopa(options,
                               "wait 0.1\nexists AppOpenLoadingScreen\nwait 3\npause\nresume\nwait 1\n"
                               "adlog\npref get \"QbVO^yg5jbrZ5mIL1lY$v$W\"\n");
        EXPECT_EQ(Count(due, "APP_OPEN_AD AppOpenAd is loaded -> Showing AppOpenAd..."), on ? 0 : 1);
        EXPECT_EQ(Count(due, "APP_OPEN_AD Requesting App Open Ad..."), on ? 0 : 1) << "none is even loaded";
        EXPECT_TRUE(Has(due, on ? "no" : "yes")) << "the launch screen";
        EXPECT_EQ(due.back(), "0") << "the due launch is counted";
    }
    fs::remove(prefs);
}

TEST(FamiliesProfileTest, WithNoAdToFillHintGivesOneFreeHintABoard) {
    const std::string options = kProfile + " --ad-fill 0";
    const Board board = BoardAfter(options, kFirstBoard);
    ASSERT_FALSE(board.words.empty());
    // The first letters of the words still to find: the hint plays on one of them.
    std::string looks;
    for (const std::string& word : board.words)
        if (const auto cells = runnertest::FindOnBoard(board, word))
            looks += "anim " + std::to_string(cells->fromRow) + "-" + std::to_string(cells->fromColumn) + "\n";
    const std::string script = kFirstBoard + "press ClueButton\nstep 2\n" + looks +
                               "press ClueButton\nstep 2\nadlog\npress ResetButton\n" + kNextBoard +
                               "press ClueButton\nstep 2\n";
    const Lines lines = Sopa(options, script);
    EXPECT_EQ(Count(lines, kFreeHint), 2) << "one on each board";
    EXPECT_EQ(Count(lines, "hint +HintMark"), 1) << "the hint's animation and its lasting mark, on one first letter";
    EXPECT_TRUE(Has(lines, "REWARDED Rewarded ad not loaded. Show rewarded ad cancelled"))
        << "a second press asks for the ad as before";

    const Lines off = Sopa("--ad-fill 0", script);
    EXPECT_EQ(Count(off, kFreeHint), 0);
    EXPECT_EQ(Count(off, "hint +HintMark"), 0);
}

// A later launch, so that the prompt is eligible; the controller starts with the first
// completed board.
TEST(FamiliesProfileTest, TheRatePromptOpensDuringTheCelebrationNotOverTheNextBoard) {
    const std::string script = Completed(kProfile, "pref set PP_TRIEDSHOW int 1\n" + kFirstBoard) +
                               "step 2\nexists Celebration\nexists RatePrompt\n";
    const Lines on = Sopa(kProfile, script);
    EXPECT_EQ(Count(on, "yes"), 2) << "the prompt is open while the celebration plays";

    const Lines off = Sopa("", script + "wait 6\nexists RatePrompt\n");
    Lines answers;
    for (const std::string& line : off)
        if (line == "yes" || line == "no") answers.push_back(line);
    EXPECT_EQ(answers, (Lines{"yes", "no", "yes"})) << "without the profile it comes 5 s later, over the next board";
}

TEST(FamiliesProfileTest, EveryRequestIsTaggedUnderTheAgeOfConsent) {
    EXPECT_TRUE(Has(Sopa(kProfile, "wait 3\nads\n"), "underage yes"));
    EXPECT_TRUE(Has(Sopa("", "wait 3\nads\n"), "underage unset")) << "outside the consent regions, as shipped";
    const fs::path file = fs::temp_directory_path() / ("sopa-families-remote-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file) << R"({"AdSettings": {"familiesProfile": true}})";
    const Lines remote = Sopa("--remote-config '" + file.string() + "'", "wait 3\nads\nadlog\n");
    EXPECT_TRUE(Has(remote, "underage yes")) << "the tuning record's switch";
    EXPECT_TRUE(Has(remote, "interval 60"));
    EXPECT_TRUE(Has(remote, "GENERAL Families profile on: no app-open ads, interstitials only between boards"));
    fs::remove(file);
}

// The first consent form waits for the parental gate: closed, consent stays ungathered and no
// network starts in that run; the next launch asks again, and a right answer brings the form
// and the ads. Without the profile the form comes with no gate before it.
TEST(FamiliesProfileTest, TheFirstConsentFormIsBehindTheParentalGate) {
    const fs::path prefs = fs::temp_directory_path() / ("sopa-families-gate-" + std::to_string(::getpid()) + ".sqlite");
    fs::remove(prefs);
    const std::string options = kProfile + " --consent-status required --prefs '" + prefs.string() + "'";
    const std::string script = "wait 1\ngate\ngate ANSWER\nwait 2\ngate\nadlog\nads\n";
    auto asks = [](const Lines& lines) {
        return std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("open: ", 0) == 0; });
    };

    const Lines closed = Sopa(options, std::regex_replace(script, std::regex("ANSWER"), "close"));
    EXPECT_TRUE(asks(closed));
    EXPECT_TRUE(Has(closed, "GENERAL Consent form not shown: the grown-up's gate was closed"));
    EXPECT_FALSE(Has(closed, "GENERAL Can request Ads"));
    EXPECT_TRUE(Has(closed, "network none"));

    const Lines passed = Sopa(options, std::regex_replace(script, std::regex("ANSWER"), "pass"));
    EXPECT_TRUE(asks(passed)) << "asked again at the next launch";
    EXPECT_TRUE(Has(passed, "GENERAL Can request Ads"));
    EXPECT_TRUE(Has(passed, "network ADMOB"));
    fs::remove(prefs);

    const Lines off = Sopa("--consent-status required", "wait 1\ngate\nwait 2\nadlog\nads\n");
    EXPECT_FALSE(asks(off));
    EXPECT_TRUE(Has(off, "GENERAL Can request Ads"));
}

}  // namespace
}  // namespace families_test
