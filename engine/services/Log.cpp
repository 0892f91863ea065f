#include "engine/services/Log.h"

#include <algorithm>
#include <mutex>

namespace engine {

namespace {
struct Sinks {
    // Held while the sinks run, so lines do not interleave and RemoveSink waits for a line
    // being written; recursive, as a sink may log.
    std::recursive_mutex mutex;
    std::vector<std::pair<int, Log::Sink>> list;
    int nextId = 1;
};
Sinks& AllSinks() {
    static Sinks sinks;
    return sinks;
}

// Text from outside (a stored key, a word, a served value) may hold line breaks and terminal
// escapes: written raw they would forge log lines or colours. Every control character is
// written as \xNN, so a message stays one line.
std::string Escaped(const std::string& text) {
    const auto control = [](unsigned char c) { return c < 0x20 || c == 0x7F; };
    if (std::none_of(text.begin(), text.end(), control)) return text;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() + 8);
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (!control(c)) {
            out += ch;
            continue;
        }
        out += "\\x";
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    }
    return out;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    // Reached only by a value outside the enumerators.
    return "info";
}

void Log::Info(const std::string& text) { Write(LogLevel::Info, text); }
void Log::Warning(const std::string& text) { Write(LogLevel::Warning, text); }
void Log::Error(const std::string& text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, const std::string& text) {
    auto& sinks = AllSinks();
    const LogLine line{level, Escaped(text)};
    std::lock_guard lock(sinks.mutex);
    // Over a copy: a sink may add or remove sinks while it runs.
    const auto copy = sinks.list;
    for (auto& [id, sink] : copy) sink(line);
}

int Log::AddSink(Sink sink) {
    auto& sinks = AllSinks();
    std::lock_guard lock(sinks.mutex);
    sinks.list.emplace_back(sinks.nextId, std::move(sink));
    // Ids start at 1 and are not reused, so removing an old id cannot hit a newer sink.
    return sinks.nextId++;
}

void Log::RemoveSink(int id) {
    auto& sinks = AllSinks();
    std::lock_guard lock(sinks.mutex);
    std::erase_if(sinks.list, [id](const auto& entry) { return entry.first == id; });
}

// The lambda may run on another thread as soon as it is registered; mutex_ and lines_ are declared
// before id_ and so already exist.
LogCapture::LogCapture()
    : id_(Log::AddSink([this](const LogLine& line) {
          std::lock_guard lock(mutex_);
          lines_.push_back(line);
      })) {}

// Unregisters before the members go, waiting for a line that another thread is writing.
LogCapture::~LogCapture() { Log::RemoveSink(id_); }

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

std::vector<std::string> LogCapture::Texts() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> texts;
    for (auto& line : lines_) texts.push_back(line.text);
    return texts;
}

bool LogCapture::Contains(const std::string& text) const { return Count(text) > 0; }

// Matches whole lines, not parts of them.
int LogCapture::Count(const std::string& text) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& line) { return line.text == text; }));
}

}  // namespace engine
