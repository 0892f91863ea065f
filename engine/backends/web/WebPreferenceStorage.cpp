#include "engine/backends/web/WebPreferenceStorage.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "engine/prefs/PreferenceJson.h"
#include "engine/services/Log.h"

namespace engine {

namespace {
// clang-format off
// The stored entry (a new UTF-8 string the caller frees), or none when there is none. The
// glue hands a damaged entry over as text C can hold (no NUL, no lone surrogate).
EM_JS(char*, JsLoad, (const char* key), {
    const value = SopaGlue.load(UTF8ToString(key));
    return value === null ? 0 : allocateUTF8(value);
});
// The empty string when written, else the browser's reason (freed by the caller).
EM_JS(char*, JsSave, (const char* key, const char* value), {
    return allocateUTF8(SopaGlue.save(UTF8ToString(key), UTF8ToString(value)));
});
// clang-format on
}  // namespace

PreferenceStorage::Outcome WebPreferenceStorage::LoadAll(Values& values, int) {
    char* stored = JsLoad(key_.c_str());
    if (!stored) return Outcome::Done;  // a first visit: nothing stored yet
    const std::string json(stored);
    std::free(stored);
    if (!preference_json::Read(json, values)) {
        // The damaged entry is replaced at the next save, with every value it still held.
        const std::size_t kept = preference_json::Salvage(json, values);
        if (kept == 0) Log::Error("Preferences: the stored entry " + key_ + " is not valid; starting with none");
        else
            Log::Error("Preferences: the stored entry " + key_ + " is not valid; kept the " + std::to_string(kept) +
                       (kept == 1 ? " value" : " values") + " that could be read");
    }
    return Outcome::Done;
}

PreferenceStorage::Outcome WebPreferenceStorage::Write(const Values& values, const std::set<std::string>&) {
    char* reason = JsSave(key_.c_str(), preference_json::Write(values).c_str());
    const std::string error = reason ? reason : "no answer";
    std::free(reason);
    if (!error.empty()) {
        // A full storage quota (or one the browser refuses): the store keeps the values and
        // its list of changes in memory, and its next save writes them all again.
        if (!std::exchange(refused_, true))
            Log::Warning("Preferences: local storage refused the save (" + error +
                         "); the values stay in memory and the next save tries again");
        return Outcome::Failed;
    }
    if (std::exchange(refused_, false)) Log::Info("Preferences: local storage took the values again");
    return Outcome::Done;
}

}  // namespace engine
