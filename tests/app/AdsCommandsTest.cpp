// The ads layer seen through the headless runner: start-up lines, state, scripted stand-ins.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/AdsOptions.h"
#include "tests/app/RunProgram.h"

namespace fs = std::filesystem;

namespace {

// Runs the program headless with `options` and `script` on its input; standard output, line by line.
std::vector<std::string> RunSopa(const std::string& options, const std::string& script) {
    return apptest::RunHeadlessProgram("ads", options, script);
}

// Drops the lines that start with `prefix` and keeps the order of the rest. With "[" it removes
// the bracketed log lines such as "[error] ...", so what remains can be compared by position.
std::vector<std::string> Without(const std::vector<std::string>& lines, const std::string& prefix) {
    std::vector<std::string> kept;
    for (const auto& line : lines)
        if (line.rfind(prefix, 0) != 0) kept.push_back(line);
    return kept;
}

// Matches whole lines only: "interval 3.5" is not found in "interval 30", and a longer line that
// merely contains the text does not count.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Counts lines by how they begin, so "[error]" catches errors of whatever wording; the tests use
// it to show that no further error came along with the expected one.
int CountPrefix(const std::vector<std::string>& lines, const std::string& prefix) {
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
}

TEST(AdsCommandsTest, DefaultsShowTheStartUpLinesInOrderAndTheNetwork) {
    // The bracketed log lines are filtered out first, so that `adlog`'s output stands at the front
    // and its order can be checked from index 0.
    const auto lines = Without(RunSopa("", "wait 2\nadlog\nads\n"), "[");
    const std::vector<std::string> startUp = {
        "GENERAL Checking Firebase availability",
        "GENERAL Retrieving AdsInfo",
        "GENERAL AdsInfo Retrieved",
        "GENERAL Consent info updated",
        "GENERAL PrivacyOptionsRequirementStatus: NotRequired",
        "GENERAL Can request Ads",
        "GENERAL Country: US, Region: NON_RUSSIA",
        "GENERAL Device memory: 4 GB",
        "GENERAL AdsInfo retrieved",
        "GENERAL Time between fullscreen ads: 30",
        "GENERAL High-end device (Limit: 2GB)",
        "GENERAL NoAds time. high-end: 100. low-end: 200",
        "GENERAL HighCPM time. high-end: 100. low-end: 200",
        "GENERAL MediumCPM time. high-end: 100. low-end: 200",
    };
    // An assertion that ends the test here, because the next line forms begin() + 14, which must
    // not pass the end of a shorter output.
    ASSERT_GE(lines.size(), startUp.size());
    // Compares just the first 14 lines, in order; whatever the log and `ads` print after them is
    // left free.
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(startUp.size())), startUp);
    EXPECT_TRUE(Has(lines, "network ADMOB"));
    EXPECT_TRUE(Has(lines, "phase NO_ADS"));
    EXPECT_TRUE(Has(lines, "consent yes"));
    EXPECT_TRUE(Has(lines, "interval 30"));
    // The interval negated: at time 0 a full 30 s already lie behind this mark.
    EXPECT_TRUE(Has(lines, "lastfullscreen -30"));
}

TEST(AdsCommandsTest, RefreshErrorTwoNeverMakesAnAdapter) {
    // The 15 s are well past the 3 s in which the next test's run recovers from two failed
    // refreshes with error 7, so "none" here is not simply a look taken too early.
    const auto lines = RunSopa("--consent-refresh 2", "wait 15\nads\nadevents\n");
    EXPECT_TRUE(Has(lines, "network none"));
    EXPECT_TRUE(Has(lines, "consent no"));
    // The event list is checked as well as the state, so an adapter that was selected and then
    // dropped would be noticed.
    EXPECT_FALSE(Has(lines, "OnAdNetworkSelected ADMOB"));
}

TEST(AdsCommandsTest, AFailedConsentRefreshIsOneErrorLineAndIsTriedAgain) {
    const std::string error =
        "[error] AdsManager: Consent info update failed with error 7. Error msg:scripted error 7; trying again";
    // The first two refreshes fail: the third, 1 + 2 s later, brings the ads up.
    const auto later = RunSopa("--consent-refresh 7 --consent-refresh-failures 2", "wait 2\nads\nwait 6\nads\nadlog\n");
    // Two refreshes fail but one error line is expected: the second failure must not add another.
    EXPECT_EQ(CountPrefix(later, "[error]"), 1);
    EXPECT_TRUE(Has(later, error));
    // The first `ads` looks at 2 s, before the third refresh at about 3 s, and the second at 8 s,
    // after it. The network must therefore read "none" first and ADMOB later.
    const auto none = std::find(later.begin(), later.end(), "network none");
    const auto up = std::find(later.begin(), later.end(), "network ADMOB");
    EXPECT_LT(none, up);
    EXPECT_TRUE(Has(later, "GENERAL Consent info updated"));

    // Failing every time: ten tries over four minutes, then the ads stay off for the run.
    const auto never = RunSopa("--consent-refresh 7", "wait 300\nads\nadlog\n");
    // Ten failed tries still leave a single error line; giving up is reported in the ads log
    // instead, as the GENERAL line below.
    EXPECT_EQ(CountPrefix(never, "[error]"), 1);
    EXPECT_TRUE(Has(never, error));
    EXPECT_TRUE(
        Has(never, "GENERAL Consent info could not be updated after 10 tries; Ads will not be shown this session"));
    EXPECT_TRUE(Has(never, "network none"));
}

TEST(AdsCommandsTest, ForcedRegionIsNotWhatTheDetectionReports) {
    // Forcing the region changes the result, not the detection: the event still reports
    // NON_RUSSIA, while the state says RUSSIA and LevelPlay is selected. Under LevelPlay the phase
    // reads "none", where a default AdMob run shows NO_ADS.
    const auto lines = RunSopa("--ads-config forceDebugRegion=true", "wait 2\nadevents\nads\n");
    EXPECT_TRUE(Has(lines, "OnRegionDetected NON_RUSSIA"));
    EXPECT_TRUE(Has(lines, "OnAdNetworkSelected LEVELPLAY"));
    EXPECT_TRUE(Has(lines, "region RUSSIA"));
    EXPECT_TRUE(Has(lines, "phase none"));
}

TEST(AdsCommandsTest, BadAdsConfigIsAnErrorLineAndTheRunGoesOn) {
    // Past the splash and the launch screen into the puzzle: each scene sets up a manager.
    const auto lines = RunSopa("--ads-config colour=blue --ads-config appOpenAdFrequency=x", "wait 15\nscene\nads\n");
    // Proves that the run got as far as the puzzle scene; without it, a count of one below would
    // not show that later managers keep quiet about the same bad setting.
    EXPECT_TRUE(Has(lines, "Word_Search"));
    const auto count = [&](const std::string& line) { return std::count(lines.begin(), lines.end(), line); };
    EXPECT_EQ(count("[error] --ads-config: unknown setting 'colour=blue'; the scene's value is kept"), 1);
    EXPECT_EQ(count("[error] --ads-config: bad value 'x' for appOpenAdFrequency; the scene's value is kept"), 1);
    EXPECT_TRUE(Has(lines, "network ADMOB"));
}

// The country alone picks the network here. One that cannot be told is logged as UNKNOWN and falls
// on the NON_RUSSIA side, hence AdMob.
TEST(AdsCommandsTest, RussianLocaleGoesToLevelPlayAndNoCountryToAdmob) {
    EXPECT_TRUE(Has(RunSopa("--country RU", "wait 2\nads\n"), "network LEVELPLAY"));
    const auto none = RunSopa("--country \"\"", "wait 2\nadlog\nads\n");
    EXPECT_TRUE(Has(none, "GENERAL Country: UNKNOWN, Region: NON_RUSSIA"));
    EXPECT_TRUE(Has(none, "network ADMOB"));
}

TEST(AdsCommandsTest, FailedDependencyCheckStartsAdsAfterTheWait) {
    // The looks come at 5 s and at 5 + 7 = 12 s, so the wait after the failed check must end
    // between them.
    const auto lines = RunSopa("--firebase Unavailable", "wait 5\nads\nwait 7\nads\n");
    EXPECT_TRUE(Has(lines, "[error] Could not resolve all Firebase dependencies: Unavailable"));
    const auto first = std::find(lines.begin(), lines.end(), "network none");
    const auto later = std::find(lines.begin(), lines.end(), "network ADMOB");
    // Both lines must be found before their order means anything, as a missing one gives end(),
    // which lies after every real position.
    EXPECT_NE(first, lines.end());
    EXPECT_NE(later, lines.end());
    EXPECT_LT(first, later);
}

TEST(AdsCommandsTest, RemoteConfigFileTunesTheRecord) {
    // The process id in the name keeps test processes running at the same time from sharing a
    // file.
    const fs::path file = fs::temp_directory_path() / ("sopa-remote-" + std::to_string(::getpid()) + ".json");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the program opens the file.
    std::ofstream(file) << R"({"AdSettings": {"TimeNoAds": 0, "TimeBetweenFullScreenAds": 3.5}})";
    const auto lines = RunSopa("--remote-config '" + file.string() + "'", "wait 2\nads\nadlog\n");
    EXPECT_TRUE(Has(lines, "interval 3.5"));
    // With TimeNoAds at 0 the no-ads phase is over at once, so 2 s into the run the next phase is
    // already showing.
    EXPECT_TRUE(Has(lines, "phase HIGH_CPM"));
    // A key the file leaves out keeps its default: the high-end time becomes 0 while the low-end
    // one stays 200.
    EXPECT_TRUE(Has(lines, "GENERAL NoAds time. high-end: 0. low-end: 200"));
    fs::remove(file);
}

TEST(AdsCommandsTest, RemoteConfigFilesPastALimitFaultTheFetchWithOneErrorLine) {
    const fs::path file = fs::temp_directory_path() / ("sopa-remote-limit-" + std::to_string(::getpid()) + ".json");
    // Each text breaks one limit only. The first is flat but has 18 bytes of JSON around 1048576
    // spaces; the second nests 100000 deep yet is only about 200 KB long.
    const struct {
        std::string text;
        std::string limit;
    } cases[] = {
        {R"({"AdSettings": ")" + std::string(1024 * 1024, ' ') + R"("})", "over the limit of 1 MB (1048576 bytes)"},
        {R"({"AdSettings": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
         "nested deeper than the limit of 64 levels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        // Replaces the previous case's text, as both cases use the same path.
        std::ofstream(file, std::ios::trunc) << c.text;
        const auto lines = RunSopa("--remote-config '" + file.string() + "'", "wait 12\nads\nadlog\n");
        EXPECT_TRUE(Has(lines, "[error] Remote config: " + file.string() + " is " + c.limit +
                                   ", so fetches fail; no remote values are served"));
        // The limit's own message is the only error; the fault must not set off a second one
        // further on.
        EXPECT_EQ(CountPrefix(lines, "[error]"), 1);
        // The fetch faulted: the ads wait out their ten seconds and come up on their defaults.
        EXPECT_TRUE(Has(lines, "GENERAL AdsInfo empty, defaults kept"));
        EXPECT_TRUE(Has(lines, "network ADMOB"));
    }
    fs::remove(file);
}

TEST(AdsCommandsTest, ADeeplyNestedServedValueIsAnUnreadableRecordNotACrash) {
    const fs::path file = fs::temp_directory_path() / ("sopa-remote-deep-" + std::to_string(::getpid()) + ".json");
    // The raw string keeps the backslashes, so in the file the whole record is one JSON string.
    // The file itself is therefore shallow and under the size limit, and the depth appears only
    // when the served string is parsed as a record.
    std::string inner = R"({\"TimeNoAds\":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    std::ofstream(file) << R"({"AdSettings": ")" << inner << R"("})";
    const auto lines = RunSopa("--remote-config '" + file.string() + "'", "wait 3\nads\n");
    EXPECT_TRUE(Has(lines, "[error] AdsManager: Error retrieving json from RemoteConfig with key 'AdSettings'"));
    EXPECT_TRUE(Has(lines, "network none"));
    fs::remove(file);
}

TEST(AdsCommandsTest, AdcallsListsTheGamesCallsOnce) {
    // Two listings but one match: the second `adcalls` must not repeat what the first has printed.
    const auto lines = RunSopa("", "wait 12\nadcalls\nadcalls\n");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "ShowBanner(false)"), 1);
}

TEST(AdsCommandsTest, AbortSkipsTheExitSave) {
    const fs::path prefs = fs::temp_directory_path() / ("sopa-abort-" + std::to_string(::getpid()) + ".sqlite");
    // Clears any file left under this name, so that both values below can come only from this
    // test.
    fs::remove(prefs);
    // "kept" is set before the explicit save and "lost" after it, so only a save on exit could
    // store "lost", and `abort` must skip that.
    RunSopa("--prefs '" + prefs.string() + "'", "pref set kept int 1\npref save\npref set lost int 2\nabort\n");
    const auto lines = RunSopa("--prefs '" + prefs.string() + "'", "pref get kept\npref get lost\n");
    EXPECT_TRUE(Has(lines, "1"));
    EXPECT_TRUE(Has(lines, "(none)"));
    fs::remove(prefs);
}

TEST(AdsOptionsTest, LocaleTerritory) {
    EXPECT_EQ(app::LocaleTerritory("ru_RU.UTF-8"), "RU");
    EXPECT_EQ(app::LocaleTerritory("de_AT@euro"), "AT");
    EXPECT_EQ(app::LocaleTerritory("C.UTF-8"), std::nullopt);
    EXPECT_EQ(app::LocaleTerritory("en"), std::nullopt);
    // The lookup stands in for the environment, so the machine's own locale has no influence. Only
    // LANG answers; other names give null, which must be passed over rather than read as text.
    EXPECT_EQ(app::TerritoryFrom([](const char* name) -> const char* {
                  return std::string(name) == "LANG" ? "es_MX.UTF-8" : nullptr;
              }),
              "MX");
    EXPECT_EQ(app::TerritoryFrom([](const char*) -> const char* { return nullptr; }), std::nullopt);
}

TEST(AdsOptionsTest, MalformedValuesAreRefused) {
    app::AdsOptions options;
    // The parser returns the error text, so a non-empty result means refused and an empty one
    // means accepted.
    EXPECT_FALSE(app::ParseAdsOption(options, "--remote-fetch", "sometimes").empty());
    EXPECT_FALSE(app::ParseAdsOption(options, "--consent-refresh", "maybe").empty());
    EXPECT_FALSE(app::ParseAdsOption(options, "--consent-status", "asked").empty());
    EXPECT_FALSE(app::ParseAdsOption(options, "--consent-ads", "1").empty());
    EXPECT_FALSE(app::ParseAdsOption(options, "--consent-reopen-load", "-1").empty());
    EXPECT_TRUE(app::ParseAdsOption(options, "--consent-form", "7").empty());
    // An accepted number is kept as the text that was given.
    EXPECT_EQ(options.consentForm, "7");
}

}  // namespace
