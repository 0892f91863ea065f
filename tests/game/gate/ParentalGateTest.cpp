/*
 * Checks the question gate from its parts up to the window that players see. The question table,
 * the draw and the typed entry are tested on their own with seeded generators, so each run repeats
 * the same sequence. The window tests then load the real scene, ask through the static
 * ParentalGate::Ask and count which of the two callbacks was called. They cover passing, closing,
 * the wait after a wrong answer, a second caller, the switched-off gate and the language. The last
 * one follows a press on the privacy button through the gate to the consent form.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "game/gate/GateQuestions.h"
#include "game/gate/ParentalGate.h"
#include "game/texts/Texts.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using gate::GateQuestions;

TEST(GateQuestionsTest, AThousandGatesNeverAskTheSameQuestionTwiceInARow) {
    ASSERT_GE(GateQuestions().size(), 20u);
    engine::Random rng(11);
    std::set<int> asked;
    // No question has the index -1, so the first draw has nothing to avoid.
    int previous = -1;
    for (int i = 0; i < 1000; ++i) {
        const int next = gate::DrawQuestion(previous, rng);
        ASSERT_GE(next, 0);
        ASSERT_LT(next, static_cast<int>(GateQuestions().size()));
        EXPECT_NE(next, previous) << "gate " << i;
        asked.insert(next);
        previous = next;
    }
    EXPECT_EQ(asked.size(), GateQuestions().size()) << "every question turns up";
    for (const gate::GateQuestion& q : GateQuestions()) {
        // Three digits for every answer: none can be a single lucky key, and all fit the entry,
        // which takes four digits.
        EXPECT_GE(q.Answer(), 100) << q.first << " x " << q.second;
        EXPECT_LE(q.Answer(), 999) << q.first << " x " << q.second;
    }
}

// A child tapping at random on the pad's thirteen keys (ten digits, clear, OK, close) until
// the gate answers or closes: over a thousand gates, twenty tappers each.
TEST(GateQuestionsTest, RandomTappingPassesFewerThanOneGateInAThousand) {
    // The fixed seed makes the number of passes the same on each run, so the limit below cannot
    // fail by chance.
    engine::Random rng(2027);
    constexpr int kGates = 1000, kTappersPerGate = 20, kKeys = 13;
    int passed = 0, sessions = 0, previous = -1;
    for (int g = 0; g < kGates; ++g) {
        previous = gate::DrawQuestion(previous, rng);
        const int answer = GateQuestions()[static_cast<std::size_t>(previous)].Answer();
        for (int t = 0; t < kTappersPerGate; ++t, ++sessions) {
            gate::GateEntry entry;
            for (;;) {
                const int key = rng.Range(0, kKeys);
                // Keys 0 to 9 are digits, 10 clears, 11 is OK and the rest closes.
                if (key < 10) {
                    entry.Digit(key);
                } else if (key == 10) {
                    entry.Clear();
                } else if (key == 11) {
                    // OK with nothing typed is no answer, so the same tapper goes on. The window
                    // behaves alike.
                    if (entry.Empty()) continue;
                    // Right or wrong, an answer ends the session: each tapper gets one guess.
                    passed += entry.Matches(answer) ? 1 : 0;
                    break;
                } else {
                    break;
                }
            }
        }
    }
    // Multiplied out to stay in whole numbers. With 1000 x 20 = 20000 sessions, at most 19 may
    // pass.
    EXPECT_LT(passed * 1000, sessions) << passed << " of " << sessions << " random tappers passed";
}

// A zero is refused only as the first digit: 1, 0, 4, 9 are all taken, and the fifth digit is
// refused without changing the text. The whole number is compared, so 1049 does not match 104
// although it begins with it.
TEST(GateQuestionsTest, TheEntryTakesNoLeadingZeroAndNoMoreThanItsDigits) {
    gate::GateEntry entry;
    EXPECT_FALSE(entry.Digit(0));
    for (int d : {1, 0, 4, 9}) EXPECT_TRUE(entry.Digit(d));
    EXPECT_FALSE(entry.Digit(7));
    EXPECT_EQ(entry.Typed(), "1049");
    EXPECT_FALSE(entry.Matches(104));
    entry.Clear();
    // An empty entry is not the number 0.
    EXPECT_FALSE(entry.Matches(0));
    for (int d : {1, 0, 4}) entry.Digit(d);
    EXPECT_TRUE(entry.Matches(104));
}

std::string ReadTexts() {
    // Opened as binary so the table gets the bytes of the file unchanged, line ends included.
    std::ifstream file(std::string(SOPA_SOURCE_ASSETS_DIR) + "/Texts.csv", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// In every language each question is in words: no digit, every number's word found, the
// two numbers told apart, nothing left of the templates.
TEST(GateQuestionsTest, EveryQuestionIsWrittenInWordsInEveryLanguage) {
    const Texts::Texts table(ReadTexts());
    for (int i = 0; i < Texts::kLanguageCount; ++i) {
        const auto language = static_cast<Texts::LanguageCode>(i);
        std::set<std::string> questions;
        for (const gate::GateQuestion& q : GateQuestions()) {
            const auto lines =
                gate::QuestionLines(q, [&](const std::string& code) { return table.GetText(language, code); });
            ASSERT_EQ(lines.size(), 2u);
            const std::string text = lines[0] + " " + lines[1];
            const std::string where = std::string(Texts::LanguageCodeName(language)) + ": " + text;
            EXPECT_TRUE(std::none_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) << where;
            EXPECT_EQ(text.find("Key Not Found"), std::string::npos) << where;
            EXPECT_EQ(text.find('{'), std::string::npos) << where;
            questions.insert(text);
        }
        // The set drops equal texts, so a smaller size means that two questions read the same in
        // this language.
        EXPECT_EQ(questions.size(), GateQuestions().size()) << Texts::LanguageCodeName(language);
    }
}

// The gate window on the real managers.
class ParentalGateTest : public shelltest::ShellTest {
protected:
    ParentalGateTest() {
        app.Scenes().LoadNow("Word_Search");
        app.Step();
    }
    ParentalGate& Gate() { return *ParentalGate::Instance->Get(); }
    // Counts the two outcomes separately, so a test can tell a pass from a close and notice a
    // callback that comes twice.
    void Ask() {
        ParentalGate::Ask([this] { ++passes; }, [this] { ++closes; });
        app.Step();
    }
    int passes = 0, closes = 0;
};

TEST_F(ParentalGateTest, TheRightAnswerPassesOnceAndClosesTheWindow) {
    Ask();
    ASSERT_TRUE(Gate().IsOpen());
    EXPECT_TRUE(Shown("ParentalGate"));
    EXPECT_FALSE(Gate().QuestionText().empty());
    EXPECT_EQ(Text("GateQuestion1") + " " + Text("GateQuestion2"), Gate().QuestionText());
    EXPECT_EQ(passes + closes, 0);
    ASSERT_TRUE(shelltest::PassGate());
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(closes, 0);
    EXPECT_FALSE(Shown("ParentalGate"));
    // The key is gone with the window, so the press finds nothing and the pass cannot be repeated.
    EXPECT_FALSE(Press("GateOk"));
    EXPECT_EQ(passes, 1);
}

TEST_F(ParentalGateTest, ClearAndCloseDoNothingElse) {
    Ask();
    const int question = Gate().QuestionIndex();
    ASSERT_TRUE(Press("GateKey9"));
    EXPECT_EQ(Text("GateAnswer"), "9");
    ASSERT_TRUE(Press("GateClear"));
    EXPECT_EQ(Text("GateAnswer"), "?");
    // The press itself succeeds because the key is there; only the gate ignores it.
    EXPECT_TRUE(Press("GateOk")) << "OK on nothing typed is no answer";
    EXPECT_TRUE(Gate().IsOpen());
    ASSERT_TRUE(Press("GateClose"));
    EXPECT_EQ(passes, 0);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(Shown("ParentalGate"));
    Ask();
    EXPECT_NE(Gate().QuestionIndex(), question) << "a new question at every showing";
}

TEST_F(ParentalGateTest, AWrongAnswerShutsTheGateForThirtySeconds) {
    Ask();
    const int question = Gate().QuestionIndex();
    // One more than the right answer is wrong for every question.
    ASSERT_TRUE(shelltest::AnswerGate(Gate().ExpectedAnswer() + 1));
    EXPECT_TRUE(Gate().IsLocked());
    EXPECT_TRUE(Gate().IsOpen()) << "the window says why it waits";
    EXPECT_FALSE(Shown("GatePad"));
    EXPECT_EQ(Text("GateWait"), "Not right. Wait 30 s.");
    app.RunFor(10);
    EXPECT_EQ(Text("GateWait"), "Not right. Wait 20 s.");
    ASSERT_TRUE(Press("GateClose"));
    EXPECT_EQ(closes, 1);

    // The wait belongs to the gate and not to one showing, so it runs on while the window is
    // closed and applies to the next caller too.
    Ask();
    EXPECT_TRUE(Gate().IsLocked()) << "asking again does not lift the wait";
    EXPECT_FALSE(shelltest::PassGate());
    // 10 s have passed already, so this brings the wait to about 29.8 s, just short of its end,
    // and the next 0.3 s carry it over 30.
    app.RunFor(19.8);
    EXPECT_TRUE(Gate().IsLocked());
    app.RunFor(0.3);
    EXPECT_FALSE(Gate().IsLocked());
    EXPECT_TRUE(Shown("GatePad"));
    // The question that was answered wrongly does not come back after the wait.
    EXPECT_NE(Gate().QuestionIndex(), question);
    ASSERT_TRUE(shelltest::PassGate());
    EXPECT_EQ(passes, 1);
}

TEST_F(ParentalGateTest, AskedAgainWhileOpenTheEarlierCallerHearsClosed) {
    Ask();
    int second = 0;
    // Calls the gate directly, with no close callback and no Step: the first caller must hear
    // "closed" within this very call, and its pass callback must not run for the second caller's
    // answer.
    ParentalGate::Ask([&] { ++second; });
    EXPECT_EQ(closes, 1);
    ASSERT_TRUE(shelltest::PassGate());
    EXPECT_EQ(passes, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(ParentalGateTest, TurnedOffEveryAskPassesAtOnce) {
    ParentalGate::enabled = false;
    Ask();
    EXPECT_EQ(passes, 1);
    EXPECT_FALSE(Shown("ParentalGate"));
}

TEST_F(ParentalGateTest, TheQuestionFollowsTheLanguage) {
    // Set before asking, since the question is put into words when the gate opens.
    Manager().language_ = Texts::LanguageCode::DE;
    Ask();
    // Finding the text from position 0 backwards tests for a prefix; the numbers after it vary
    // with the draw.
    EXPECT_EQ(Text("GateQuestion1").rfind("Wie viel ist ", 0), 0u) << Text("GateQuestion1");
    EXPECT_EQ(Text("Title"), "Für Erwachsene");
}

// Everything behind the gate waits for it: the settings window's privacy button and the
// rate window's store link.
TEST_F(ParentalGateTest, ThePrivacyButtonAsksTheGateBeforeTheForm) {
    Manager().ShowSettingsWindow();
    app.Step();
    engine::Object* privacy = GameManager::Instance->Get()->GetObject().FindDescendant("PrivacyButton");
    ASSERT_NE(privacy, nullptr);
    // Switched on by hand, because no consent flow has enabled it here and a hidden button cannot
    // be pressed.
    privacy->SetActive(true);
    engine::LogCapture log;
    ASSERT_TRUE(Press("PrivacyButton"));
    EXPECT_TRUE(Gate().IsOpen());
    // The log line stands for the form being loaded: absent while the gate is open, present once
    // it is passed.
    EXPECT_FALSE(log.Contains("Loading Consent Form"));
    ASSERT_TRUE(shelltest::PassGate());
    EXPECT_TRUE(log.Contains("Loading Consent Form"));
}

}  // namespace
