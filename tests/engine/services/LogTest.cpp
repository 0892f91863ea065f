// The log's levels and its capture sink.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/Log.h"

namespace {

using engine::Log;
using engine::LogCapture;
using engine::LogLevel;
using engine::LogLine;

TEST(LogTest, EveryLineReachesEachCaptureWithItsLevel) {
    LogCapture outer;
    Log::Info("one");
    {
        LogCapture inner;
        Log::Warning("two");
        Log::Error("three");
        EXPECT_EQ(inner.Lines(), (std::vector<LogLine>{{LogLevel::Warning, "two"}, {LogLevel::Error, "three"}}));
    }
    Log::Write(LogLevel::Info, "four");
    EXPECT_EQ(outer.Texts(), (std::vector<std::string>{"one", "two", "three", "four"}));
    EXPECT_EQ(outer.Lines()[2].level, LogLevel::Error);
    EXPECT_TRUE(outer.Contains("two"));
    EXPECT_FALSE(outer.Contains("tw"));
    outer.Clear();
    EXPECT_TRUE(outer.Lines().empty());
}

TEST(LogTest, LevelsHaveTheirPrintedNames) {
    EXPECT_STREQ(engine::LogLevelName(LogLevel::Info), "info");
    EXPECT_STREQ(engine::LogLevelName(LogLevel::Warning), "warning");
    EXPECT_STREQ(engine::LogLevelName(LogLevel::Error), "error");
}

TEST(LogTest, ARemovedSinkHearsNoMore) {
    std::vector<std::string> heard;
    const int id = Log::AddSink([&](const LogLine& line) { heard.push_back(line.text); });
    Log::Info("before");
    Log::RemoveSink(id);
    Log::Info("after");
    EXPECT_EQ(heard, (std::vector<std::string>{"before"}));
}

}  // namespace
