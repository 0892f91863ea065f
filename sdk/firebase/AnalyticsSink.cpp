/*
 * Collects analytics events behind one lock and mirrors them to a file of JSON lines. Recording
 * writes the line and stores the event under the same lock, so file and list keep the same order
 * across threads. Taking events leaves the file untouched.
 */
#include "sdk/firebase/AnalyticsSink.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/core/GuardedState.h"
#include "engine/core/RecentList.h"
#include "engine/services/Log.h"

namespace sdk::firebase {

namespace {
struct SinkState {
    engine::RecentList<AnalyticsEvent> events;
    std::string file;
};

// A new app starts with an empty sink.
engine::GuardedState<SinkState>& State() {
    static engine::GuardedState<SinkState> state;
    return state;
}
const bool kSinkStateMade = (State(), true);  // its reset is registered before any app starts

std::string JsonLine(const AnalyticsEvent& event) {
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    // Parameters keep the order they were logged in; a repeated name keeps its first place and its
    // last value.
    for (const auto& p : event.parameters) parameters[p.name] = p.value;
    nlohmann::ordered_json line = {{"name", event.name}, {"parameters", parameters}};
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
}  // namespace

void AnalyticsSink::Record(AnalyticsEvent event) {
    auto state = State().Lock();
    if (!state->file.empty()) {
        std::ofstream out(state->file, std::ios::app);
        if (out) out << JsonLine(event) << '\n';
        else engine::Log::Error("Cannot append to the analytics log " + state->file);
    }
    // Stored last, because the move leaves nothing dependable to write to the file.
    state->events.Push(std::move(event));
}

std::vector<AnalyticsEvent> AnalyticsSink::Take(std::size_t* dropped) {
    auto state = State().Lock();
    return state->events.Take(dropped);
}

void AnalyticsSink::SetFile(const std::string& path) {
    if (!path.empty()) {
        std::error_code ignored;
        const auto folder = std::filesystem::path(path).parent_path();
        // Done before locking, so recording threads do not wait for it. An error is ignored here;
        // Record logs one if the file cannot be opened.
        if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
    }
    auto state = State().Lock();
    state->file = path;
}

std::string AnalyticsSink::Describe(const AnalyticsEvent& event) {
    std::string text = event.name;
    for (const auto& p : event.parameters) text += " " + p.name + "=" + p.value;
    return text;
}

}  // namespace sdk::firebase
