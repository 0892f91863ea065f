// The guards on the served tuning, for every maker, through the headless runner: values out
// of range are clamped with a warning each, and after two starts that ended before their
// first board the next start uses the shipped tuning.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/RunProgram.h"

namespace tuning_guards_test {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

const std::string kShippedLine =
    "GENERAL The last two starts ended before their first board: the served remote values are ignored and the "
    "shipped ones used";

int Count(const Lines& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

class TuningGuardsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string tag =
            std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        remote = fs::temp_directory_path() / ("sopa-guards-" + tag + ".json");
        prefs = fs::temp_directory_path() / ("sopa-guards-" + tag + ".sqlite");
        fs::remove(prefs);
    }
    void TearDown() override {
        fs::remove(remote);
        fs::remove(prefs);
    }
    Lines Run(const std::string& adSettings, const std::string& script) {
        std::ofstream(remote) << R"({"AdSettings": )" << adSettings << "}";
        return apptest::RunHeadlessProgram(
            "guards", "--remote-config '" + remote.string() + "' --prefs '" + prefs.string() + "'", script);
    }

    fs::path remote;
    fs::path prefs;
};

TEST_F(TuningGuardsTest, ServedValuesOutOfRangeAreClampedWithOneWarningEach) {
    const Lines lines =
        Run(R"({"TimeNoAds": -100, "TimeBetweenFullScreenAds": -3, "RAM_Limit_GB": 100})", "wait 3\nads\nadlog\n");
    for (const char* warning : {"AdsManager: TimeNoAds -100 is out of range (0 to 2592000), 0 is used",
                                "AdsManager: RAM_Limit_GB 100 is out of range (0 to 64), 64 is used",
                                "AdsManager: TimeBetweenFullScreenAds -3 is out of range (0 to 86400), 0 is used"})
        EXPECT_EQ(Count(lines, std::string("[warning] ") + warning), 1) << warning;
    EXPECT_EQ(Count(lines, "interval 0"), 1);
    EXPECT_EQ(Count(lines, "lowend yes"), 1) << "4 GB is below the clamped 64 GB";
    EXPECT_EQ(Count(lines, "GENERAL NoAds time. high-end: 0. low-end: 200"), 1);
}

// Two runs abort (as a crash would) before their first board takes input; the third ignores
// the served 45 s and runs on the shipped 30 s, reaches its board, and so the fourth trusts
// the served values again.
TEST_F(TuningGuardsTest, TwoStartsThatEndBeforeTheFirstBoardMakeTheNextUseTheShippedTuning) {
    const std::string served = R"({"TimeBetweenFullScreenAds": 45})";
    const Lines first = Run(served, "wait 3\nads\nabort\n");
    EXPECT_EQ(Count(first, "interval 45"), 1);
    const Lines second = Run(served, "wait 3\nads\nabort\n");
    EXPECT_EQ(Count(second, "interval 45"), 1) << "one early end is not yet a pattern";
    EXPECT_EQ(Count(second, kShippedLine), 0);

    const Lines third = Run(served, "wait 3\nads\nadlog\nwait 9\nabort\n");
    EXPECT_EQ(Count(third, kShippedLine), 1);
    EXPECT_EQ(Count(third, "interval 30"), 1);

    const Lines fourth = Run(served, "wait 3\nads\nadlog\n");
    EXPECT_EQ(Count(fourth, kShippedLine), 0);
    EXPECT_EQ(Count(fourth, "interval 45"), 1);
}

}  // namespace
}  // namespace tuning_guards_test
