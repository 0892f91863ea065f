/*
 * Converts preference values to JSON text and back, with integers and strings in separate sections
 * so that each key returns with its kind. Reading is lenient about single entries but rejects text
 * that is not a JSON object.
 */
#include "engine/prefs/PreferenceJson.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/services/Log.h"

namespace engine::preference_json {

std::string Write(const PreferenceStorage::Values& values) {
    nlohmann::json ints = nlohmann::json::object(), strings = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        if (const int* number = std::get_if<int>(&value)) ints[key] = *number;
        else strings[key] = std::get<std::string>(value);
    }
    const nlohmann::json all = {{"i", ints}, {"s", strings}};
    // An indent of -1 keeps the text on one line.
    return all.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool Read(const std::string& json, PreferenceStorage::Values& values) {
    // With exceptions turned off, malformed text yields a discarded value, which the next line
    // tests.
    const nlohmann::json all = nlohmann::json::parse(json, nullptr, false);
    if (all.is_discarded() || !all.is_object()) return false;
    PreferenceStorage::Values read;
    if (auto ints = all.find("i"); ints != all.end() && ints->is_object()) {
        for (const auto& [key, value] : ints->items()) {
            // A number written as 1.0 parses as floating point and is skipped too.
            if (!value.is_number_integer()) continue;
            const auto number = value.get<long long>();
            if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
                Log::Warning("Preferences: the integer of " + key + " (" + std::to_string(number) +
                             ") does not fit in 32 bits; read as absent");
                continue;
            }
            read[key] = static_cast<int>(number);
        }
    }
    // Strings are read second, so a key present in both sections ends up as a string.
    if (auto strings = all.find("s"); strings != all.end() && strings->is_object())
        for (const auto& [key, value] : strings->items())
            if (value.is_string()) read[key] = value.get<std::string>();
    // Replaces the caller's whole map, only after parsing is finished. An object with neither
    // section still succeeds and leaves the map empty.
    values = std::move(read);
    return true;
}

}  // namespace engine::preference_json
