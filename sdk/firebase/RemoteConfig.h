#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/ClassWide.h"

// Stand-in for the remote-configuration service's default instance: fetch-and-activate and
// values by key. The values it serves come from a JSON file (key -> value); until a fetch
// has been activated every key reads as empty text.
namespace sdk::firebase {

// How a fetch-and-activate ends.
enum class FetchOutcome { Success, Fault, Cancelled, Never };

// "success", "fault", "cancelled" or "never"; none for anything else.
std::optional<FetchOutcome> ParseFetchOutcome(const std::string& name);

// The completed task handed to the completion.
struct FetchTask {
    bool IsCompleted = false;
    bool IsFaulted = false;
    bool IsCanceled = false;
};

class RemoteConfig final {
public:
    static inline engine::ClassWide<FetchOutcome> scriptedFetch{FetchOutcome::Success};
    static constexpr double kFetchSeconds = 0.2;

    // Reads the values to serve from a JSON object of key -> string or object (an object is
    // served as its JSON text; other values as their JSON text). False, with `error` set,
    // when the file cannot be read or holds no JSON object; the served values are then none.
    // A file over 1 MB, or nested deeper than 64 levels, is not read at all: every fetch
    // then completes with a fault.
    static bool LoadServedValues(const std::string& path, std::string& error);
    // What LoadServedValues makes of a file's text, `name` in its errors; `overLimit` tells a
    // text past a limit from one that is no JSON object.
    static bool ReadServedText(const std::string& text, const std::string& name,
                               std::map<std::string, std::string>& values, bool& overLimit, std::string& error);
    static void SetServedValues(std::map<std::string, std::string> values);

    // Fetches and activates; `onCompleted` runs on the stand-in worker thread kFetchSeconds
    // of game time later (never, for FetchOutcome::Never). Values are active before it runs.
    static void FetchAndActivateAsync(std::function<void(FetchTask)> onCompleted);
    // The active value of `key`, or empty text. Safe from any thread.
    static std::string GetStringValue(const std::string& key);
};

}  // namespace sdk::firebase
