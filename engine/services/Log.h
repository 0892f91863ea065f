#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);  // "info", "warning", "error"

struct LogLine {
    LogLevel level;
    std::string text;
    friend bool operator==(const LogLine&, const LogLine&) = default;
};

// The engine's log. Every line goes to each sink in the order the sinks were added. With no
// sink the line is dropped (tests add a capture, the programs add a printer). Any thread may
// write: lines reach the sinks one at a time, and a sink is not called again once RemoveSink
// has returned. A sink may itself write to the log. Control characters of a text (line
// breaks, escapes) reach the sinks as \xNN: one message is always one line.
class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void Info(const std::string& text);
    static void Warning(const std::string& text);
    static void Error(const std::string& text);
    static void Write(LogLevel level, const std::string& text);

    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Collects every log line written while it lives, from any thread; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // A copy of the lines so far.
    std::vector<LogLine> Lines() const;
    std::vector<std::string> Texts() const;
    bool Contains(const std::string& text) const;
    int Count(const std::string& text) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
    int id_;
};

}  // namespace engine
