#include "engine/backends/web/WebPreferenceStorage.h"

#include <emscripten.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/services/Log.h"

namespace engine {

namespace {
// clang-format off
// The stored entry (a new UTF-8 string the caller frees), or none when there is none.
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

std::string WebPreferenceStorage::ToJson(const Values& values) {
    nlohmann::json ints = nlohmann::json::object(), strings = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        if (const int* number = std::get_if<int>(&value)) ints[key] = *number;
        else strings[key] = std::get<std::string>(value);
    }
    const nlohmann::json all = {{"i", ints}, {"s", strings}};
    // Bytes that are not UTF-8 are replaced rather than refused: a save never fails on them.
    return all.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool WebPreferenceStorage::FromJson(const std::string& json, Values& values) {
    const nlohmann::json all = nlohmann::json::parse(json, nullptr, false);
    if (all.is_discarded() || !all.is_object()) return false;
    Values read;
    if (auto ints = all.find("i"); ints != all.end() && ints->is_object())
        for (const auto& [key, value] : ints->items())
            if (value.is_number_integer()) read[key] = value.get<int>();
    if (auto strings = all.find("s"); strings != all.end() && strings->is_object())
        for (const auto& [key, value] : strings->items())
            if (value.is_string()) read[key] = value.get<std::string>();
    values = std::move(read);
    return true;
}

bool WebPreferenceStorage::LoadAll(Values& values) {
    char* stored = JsLoad(key_.c_str());
    if (!stored) return true;  // a first visit: nothing stored yet
    const std::string json(stored);
    std::free(stored);
    if (!FromJson(json, values)) {
        // The broken entry is replaced at the next save.
        Log::Error("Preferences: the stored entry " + key_ + " is not valid; starting with none");
        values.clear();
    }
    return true;
}

bool WebPreferenceStorage::Write(const Values& values, const std::set<std::string>&) {
    char* reason = JsSave(key_.c_str(), ToJson(values).c_str());
    const std::string error = reason ? reason : "no answer";
    std::free(reason);
    if (!error.empty()) {
        Log::Error("Preferences: could not save to local storage: " + error);
        return false;
    }
    return true;
}

}  // namespace engine
