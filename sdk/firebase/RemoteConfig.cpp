#include "sdk/firebase/RemoteConfig.h"

#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/GuardedState.h"
#include "sdk/sim/Timeline.h"

namespace sdk::firebase {

namespace {
struct ConfigState {
    std::map<std::string, std::string> served;
    std::map<std::string, std::string> active;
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
    std::ostringstream text;
    text << in.rdbuf();
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = path + " holds no JSON object";
        return false;
    }
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : json.items())
        values[key] = value.is_string() ? value.get<std::string>()
                                        : value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    SetServedValues(std::move(values));
    return true;
}

void RemoteConfig::SetServedValues(std::map<std::string, std::string> values) {
    auto state = State().Lock();
    state->served = std::move(values);
}

void RemoteConfig::FetchAndActivateAsync(std::function<void(FetchTask)> onCompleted) {
    sim::Timeline* timeline = sim::Timeline::Current();
    const FetchOutcome outcome = scriptedFetch.Get();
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
