// The parental gate through the headless runner: Settings -> Privacy asks it, a wrong answer
// shuts it for 30 s, the right one opens the form; turned off, the form opens at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/app/RunProgram.h"

namespace {

using Lines = std::vector<std::string>;

bool PrintedLine(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::size_t FirstLineFrom(const Lines& lines, const std::string& prefix) {
    return static_cast<std::size_t>(
        std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }) -
        lines.begin());
}

const std::string kPrivacy = "wait 10\npress SettingsButton\nwait 1\npress PrivacyButton\n";

TEST(GateCommandsTest, ThePrivacyFormWaitsForTheRightAnswer) {
    // With the consent module's log lines on standard output as [info] lines.
    const Lines lines = apptest::RunHeadlessProgram(
        "gate", "--consent-status required",
        kPrivacy +
            "gate\ngate fail\ngate\ngate pass\ngate close\ngate\nwait 31\npress PrivacyButton\ngate pass\ngate\n");
    const std::size_t asked = FirstLineFrom(lines, "open: What is ");
    ASSERT_LT(asked, lines.size());
    EXPECT_TRUE(PrintedLine(lines, "shut: 30 s"));
    EXPECT_TRUE(PrintedLine(lines, "closed"));
    const std::size_t form = FirstLineFrom(lines, "[info] Loading Consent Form");
    const std::size_t passed = FirstLineFrom(lines, "[info] Parental gate: passed");
    ASSERT_LT(form, lines.size()) << "the form opens once the gate is passed";
    EXPECT_LT(passed, form);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "[info] Loading Consent Form"), 1);
}

TEST(GateCommandsTest, TurnedOffThePrivacyFormOpensAtOnce) {
    const Lines lines =
        apptest::RunHeadlessProgram("gate-off", "--consent-status required --parental-gate off", kPrivacy + "gate\n");
    EXPECT_LT(FirstLineFrom(lines, "[info] Loading Consent Form"), lines.size());
    EXPECT_TRUE(PrintedLine(lines, "closed"));
    EXPECT_EQ(FirstLineFrom(lines, "[info] Parental gate"), lines.size());
}

}  // namespace
