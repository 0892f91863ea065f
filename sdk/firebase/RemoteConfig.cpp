#include "sdk/firebase/RemoteConfig.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/GuardedState.h"
#include "engine/services/BoundedJson.h"
#include "sdk/sim/Timeline.h"

namespace sdk::firebase {

namespace {
struct ConfigState {
    std::map<std::string, std::string> served;
    std::map<std::string, std::string> active;
    bool refused = false;  // the file was over a limit: every fetch faults
};

// A new app starts with nothing served and nothing active.
engine::GuardedState<ConfigState>& State() {
    static engine::GuardedState<ConfigState> state;
    return state;
}
const bool kConfigStateMade = (State(), true);  // its reset is registered before any app starts
}  // namespace

std::optional<FetchOutcome> ParseFetchOutcome(const std::string& name) {
    if (name == "success") return FetchOutcome::Success;
    if (name == "fault") return FetchOutcome::Fault;
    if (name == "cancelled") return FetchOutcome::Cancelled;
    if (name == "never") return FetchOutcome::Never;
    return std::nullopt;
}

bool RemoteConfig::LoadServedValues(const std::string& path, std::string& error) {
    SetServedValues({});
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    // Never more than one byte past the limit is read, whatever the file's size; read a
    // piece at a time, a file of a few lines takes no more memory than it needs.
    std::string text;
    char piece[16384];
    while (text.size() <= engine::BoundedJson::kMaxBytes) {
        const std::size_t want = std::min(sizeof piece, engine::BoundedJson::kMaxBytes + 1 - text.size());
        in.read(piece, static_cast<std::streamsize>(want));
        text.append(piece, static_cast<std::size_t>(in.gcount()));
        if (!in) break;
    }
    std::map<std::string, std::string> values;
    bool overLimit = false;
    if (!ReadServedText(text, path, values, overLimit, error)) {
        if (overLimit) State().Lock()->refused = true;
        return false;
    }
    SetServedValues(std::move(values));
    return true;
}

bool RemoteConfig::ReadServedText(const std::string& text, const std::string& name,
                                  std::map<std::string, std::string>& values, bool& overLimit, std::string& error) {
    // Served, a file past a limit would hold up the start and the memory of every run: the
    // service answers its fetches with a fault instead.
    overLimit = true;
    if (text.size() > engine::BoundedJson::kMaxBytes) {
        error = name + " is over the limit of " + engine::BoundedJson::SizeLimitText() + ", so fetches fail";
        return false;
    }
    if (engine::BoundedJson::Depth(text, engine::BoundedJson::kMaxDepth) > engine::BoundedJson::kMaxDepth) {
        error = name + " is nested deeper than the limit of " + std::to_string(engine::BoundedJson::kMaxDepth) +
                " levels, so fetches fail";
        return false;
    }
    overLimit = false;
    std::string parseError;
    const std::optional<nlohmann::json> json = engine::BoundedJson::Parse(text, parseError);
    if (!json || !json->is_object()) {
        error = name + " holds no JSON object";
        return false;
    }
    values.clear();
    // Within the depth limit the writer's recursion is bounded.
    for (const auto& [key, value] : json->items())
        values[key] = value.is_string() ? value.get<std::string>()
                                        : value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return true;
}

void RemoteConfig::SetServedValues(std::map<std::string, std::string> values) {
    auto state = State().Lock();
    state->served = std::move(values);
    state->refused = false;
}

void RemoteConfig::FetchAndActivateAsync(std::function<void(FetchTask)> onCompleted) {
    sim::Timeline* timeline = sim::Timeline::Current();
    const FetchOutcome scripted = scriptedFetch.Get();
    const FetchOutcome outcome =
        State().Lock()->refused && scripted == FetchOutcome::Success ? FetchOutcome::Fault : scripted;
    if (!timeline || outcome == FetchOutcome::Never) return;
    timeline->AtWorker(kFetchSeconds, [outcome, onCompleted = std::move(onCompleted)] {
        FetchTask task;
        task.IsCompleted = true;
        task.IsFaulted = outcome == FetchOutcome::Fault;
        task.IsCanceled = outcome == FetchOutcome::Cancelled;
        if (outcome == FetchOutcome::Success) {
            auto state = State().Lock();
            state->active = state->served;
        }
        if (onCompleted) onCompleted(task);
    });
}

std::string RemoteConfig::GetStringValue(const std::string& key) {
    auto state = State().Lock();
    auto it = state->active.find(key);
    return it == state->active.end() ? std::string() : it->second;
}

}  // namespace sdk::firebase
