/*
 * Collects analytics events in one process-wide state guarded by a mutex. Record appends the event
 * to the file, if one is set, and then to the list that Take empties. The two outputs are
 * independent: taking events leaves the file alone, and a file that cannot be opened does not lose
 * the event from memory.
 */
#include "sdk/firebase/AnalyticsSink.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/core/ClassWide.h"
#include "engine/services/Log.h"

namespace sdk::firebase {

namespace {
struct SinkState {
    std::mutex mutex;
    std::vector<AnalyticsEvent> events;
    std::string file;
};

SinkState& State() {
    static SinkState state;
    return state;
}

// A new app starts with an empty sink.
const bool kResetRegistered = [] {
    engine::ClassWideRegistry::Add([] {
        SinkState& state = State();
        std::lock_guard lock(state.mutex);
        state.events.clear();
        state.file.clear();
    });
    return true;
}();

std::string JsonLine(const AnalyticsEvent& event) {
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    // Parameters keep their logged order. A repeated name gives one entry holding the last value,
    // though the stored event keeps both.
    for (const auto& p : event.parameters) parameters[p.name] = p.value;
    nlohmann::ordered_json line = {{"name", event.name}, {"parameters", parameters}};
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
}  // namespace

void AnalyticsSink::Record(AnalyticsEvent event) {
    SinkState& state = State();
    // Held across the file write as well, so lines from different threads do not mix and the file
    // has the same order as the list.
    std::lock_guard lock(state.mutex);
    if (!state.file.empty()) {
        std::ofstream out(state.file, std::ios::app);
        if (out) out << JsonLine(event) << '\n';
        else engine::Log::Error("Cannot append to the analytics log " + state.file);
    }
    state.events.push_back(std::move(event));
}

std::vector<AnalyticsEvent> AnalyticsSink::Take() {
    SinkState& state = State();
    std::lock_guard lock(state.mutex);
    return std::exchange(state.events, {});
}

void AnalyticsSink::SetFile(const std::string& path) {
    if (!path.empty()) {
        // A folder that cannot be created is not reported here; Record logs an error when the file
        // fails to open.
        std::error_code ignored;
        const auto folder = std::filesystem::path(path).parent_path();
        if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
    }
    SinkState& state = State();
    std::lock_guard lock(state.mutex);
    state.file = path;
}

std::string AnalyticsSink::Describe(const AnalyticsEvent& event) {
    std::string text = event.name;
    for (const auto& p : event.parameters) text += " " + p.name + "=" + p.value;
    return text;
}

}  // namespace sdk::firebase
