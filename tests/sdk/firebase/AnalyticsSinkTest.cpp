// The analytics stand-in's sink: events kept in order, and appended as JSON lines to a file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/App.h"
#include "engine/backends/headless/HeadlessPlatform.h"
#include "engine/core/RecentList.h"
#include "sdk/firebase/Analytics.h"
#include "sdk/firebase/AnalyticsSink.h"

namespace {

// Follows events to both places they end up: the list that Take empties, and the file that gets
// one JSON line for each. The file is named before the first event is logged, so that both events
// reach it.
TEST(AnalyticsSinkTest, EventsAreKeptInOrderAndAppendedAsJsonLines) {
    engine::App app(engine::AppOptions{}, std::make_unique<engine::HeadlessPlatform>());
    // The process id keeps parallel runs apart. The test doesn't create the directory, so the sink
    // must, or the reads below find nothing.
    const auto file =
        std::filesystem::temp_directory_path() / ("sopa-analytics-" + std::to_string(::getpid())) / "analytics.jsonl";
    std::filesystem::remove(file);
    sdk::firebase::AnalyticsSink::SetFile(file.string());
    sdk::firebase::Analytics::LogEvent("ANR", "count", "1");
    sdk::firebase::Analytics::LogEvent("low_memory", {{"memory", "2"}, {"model", "Tab \"X\""}, {"action", "none"}});
    const auto events = sdk::firebase::AnalyticsSink::Take();
    ASSERT_EQ(events.size(), 2u);
    // Describe leaves the quotes in the model bare, where the JSON line escapes them. Both keep
    // the parameters in the order given, not sorted.
    EXPECT_EQ(sdk::firebase::AnalyticsSink::Describe(events[1]), "low_memory memory=2 model=Tab \"X\" action=none");
    EXPECT_TRUE(sdk::firebase::AnalyticsSink::Take().empty());
    std::ifstream in(file);
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_EQ(first, R"({"name":"ANR","parameters":{"count":"1"}})");
    EXPECT_EQ(second, R"({"name":"low_memory","parameters":{"memory":"2","model":"Tab \"X\"","action":"none"}})");
    // The path is replaced before its directory is deleted, so that later events are not sent
    // there.
    sdk::firebase::AnalyticsSink::SetFile("");
    std::filesystem::remove_all(file.parent_path());
}

TEST(AnalyticsSinkTest, EventsNobodyTakesStopGrowingWhileTheFileKeepsEveryOne) {
    engine::App app(engine::AppOptions{}, std::make_unique<engine::HeadlessPlatform>());
    const auto file =
        std::filesystem::temp_directory_path() / ("sopa-analytics-many-" + std::to_string(::getpid())) / "a.jsonl";
    std::filesystem::remove(file);
    sdk::firebase::AnalyticsSink::SetFile(file.string());
    const std::size_t kept = engine::RecentList<int>::kDefaultCapacity;
    // Numbers 0 to kept + 4 are logged and the list loses 0 to 4, which leaves n=5 at its front.
    for (std::size_t i = 0; i < kept + 5; ++i) sdk::firebase::Analytics::LogEvent("board", "n", std::to_string(i));
    std::size_t dropped = 0;
    const auto events = sdk::firebase::AnalyticsSink::Take(&dropped);
    ASSERT_EQ(events.size(), kept);
    EXPECT_EQ(dropped, 5u);
    EXPECT_EQ(sdk::firebase::AnalyticsSink::Describe(events.front()), "board n=5");
    std::ifstream in(file);
    std::size_t lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    // The five events dropped from the list are in the file too, so it can't be filled from what
    // Take returns.
    EXPECT_EQ(lines, kept + 5);
    sdk::firebase::AnalyticsSink::SetFile("");
    std::filesystem::remove_all(file.parent_path());
}

}  // namespace
