// The log's levels and its capture sink, also written from several threads.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/Log.h"

namespace {

using engine::Log;
using engine::LogCapture;
using engine::LogLevel;
using engine::LogLine;

TEST(LogTest, EveryLineReachesEachCaptureWithItsLevel) {
    // Stays for the whole test while `inner` covers one block: a capture must not hear what came
    // before it, nor disturb the ones that remain when it leaves.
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
    // Contains compares whole texts, so a mere beginning of a line does not count.
    EXPECT_FALSE(outer.Contains("tw"));
    outer.Clear();
    EXPECT_TRUE(outer.Lines().empty());
}

TEST(LogTest, LevelsHaveTheirPrintedNames) {
    EXPECT_STREQ(engine::LogLevelName(LogLevel::Info), "info");
    EXPECT_STREQ(engine::LogLevelName(LogLevel::Warning), "warning");
    EXPECT_STREQ(engine::LogLevelName(LogLevel::Error), "error");
}

TEST(LogTest, ControlCharactersOfATextCannotForgeLinesOrColours) {
    // Each control byte is written as \x and two lower-case hex digits, so a line feed, 10,
    // becomes \x0a. Backslashes are not escaped themselves, so a text that already holds \x41
    // looks the same in the log. The text with a NUL passes its length, 12, since a C string would
    // end at the NUL.
    const struct {
        std::string text;
        std::string logged;
    } cases[] = {
        {"word\n[error] FORGED", "word\\x0a[error] FORGED"},
        {"key\r[info] over", "key\\x0d[info] over"},
        {"\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
        {std::string("nul\0tab\tdel\x7f", 12), "nul\\x00tab\\x09del\\x7f"},
        {"ñandú Ğ 単語 \\x41", "ñandú Ğ 単語 \\x41"},  // UTF-8 and backslashes stay as they are
    };
    engine::LogCapture capture;
    for (const auto& c : cases) engine::Log::Warning(c.text);
    ASSERT_EQ(capture.Lines().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(capture.Lines()[i].text, cases[i].logged);
}

TEST(LogTest, ARemovedSinkHearsNoMore) {
    std::vector<std::string> heard;
    const int id = Log::AddSink([&](const LogLine& line) { heard.push_back(line.text); });
    Log::Info("before");
    Log::RemoveSink(id);
    Log::Info("after");
    EXPECT_EQ(heard, (std::vector<std::string>{"before"}));
}

// Lines written from many threads all reach the capture whole, and sinks come and go meanwhile.
TEST(LogThreadTest, ManyThreadsWriteWhileSinksComeAndGo) {
    constexpr int kWriters = 16;
    constexpr int kLines = 500;
    LogCapture capture;
    std::atomic<bool> writing{true};
    std::thread churn([&] {
        while (writing) {
            int heard = 0;
            // `heard` is a plain int that any writer may raise through the sink, so this needs the
            // log to call a sink from one thread at a time.
            const int id = Log::AddSink([&heard](const LogLine&) { ++heard; });
            Log::RemoveSink(id);  // `heard` goes out of scope: the sink must not run after this
        }
    });
    std::vector<std::thread> writers;
    for (int t = 0; t < kWriters; ++t)
        writers.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) Log::Info("writer " + std::to_string(t) + " line " + std::to_string(i));
        });
    // The writers are joined before the flag drops, so sinks keep coming and going for as long as
    // lines are written.
    for (auto& w : writers) w.join();
    writing = false;
    churn.join();

    const auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kWriters * kLines));
    std::vector<int> next(kWriters, 0);
    for (const auto& line : lines) {
        int t = 0;
        int i = 0;
        ASSERT_EQ(std::sscanf(line.text.c_str(), "writer %d line %d", &t, &i), 2) << line.text;
        // Lines of different threads may mix in any order, so each writer has its own counter.
        ASSERT_EQ(i, next[t]++) << "each thread's lines keep their order";
    }
}

}  // namespace
