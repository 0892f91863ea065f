/*
 * Turns the served JSON text into a tuning record and picks the times for a device class.
 * ReadRemoteConfig starts from a record of defaults and overwrites only the members present, each
 * through a strict reader. One bad member rejects the whole record, so the caller never gets a
 * half-read one. Negative numbers pass the reading, and RemoveNegatives raises some of them to 0
 * later.
 */
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/services/BoundedJson.h"
#include "game/ads/AdsManager.h"

namespace Vantorel {

// The tuning record and its reading from JSON. The JSON library's own conversions would
// accept true for a number, truncate 7.5 and wrap 3000000000, so each member is checked
// against its field's type and range before it is read.

using Tuning = AdsManager::RemoteConfigStructure;

// ActionWithANR, NativeAdOrder and TimeBetweenFullScreenAds are not touched here.
void Tuning::RemoveNegatives() {
    for (std::int32_t* field : {&TimeNoAds, &TimeHighCPM, &TimeMediumCPM, &RAM_Limit_GB, &LowEndTimeNoAds,
                                &LowEndTimeHighCPM, &LowEndTimeMediumCPM})
        *field = std::max(*field, 0);
}

std::int32_t Tuning::GetTimeNoAds(bool isLowMemoryDevice) const {
    return isLowMemoryDevice ? LowEndTimeNoAds : TimeNoAds;
}

std::int32_t Tuning::GetTimeHighCPM(bool isLowMemoryDevice) const {
    return isLowMemoryDevice ? LowEndTimeHighCPM : TimeHighCPM;
}

std::int32_t Tuning::GetTimeMediumCPM(bool isLowMemoryDevice) const {
    return isLowMemoryDevice ? LowEndTimeMediumCPM : TimeMediumCPM;
}

namespace {
using Json = nlohmann::json;

bool ReadInt32(const Json& value, std::int32_t& out) {
    // Tested first because the library also counts unsigned numbers as integers, and reading a
    // huge one as signed 64-bit could wrap into range. 3000000000 exceeds 2147483647 and is
    // refused here; 7.5 and true match neither branch.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
        out = static_cast<std::int32_t>(v);
        return true;
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return false;
        out = static_cast<std::int32_t>(v);
        return true;
    }
    return false;
}

bool ReadFloat(const Json& value, float& out) {
    // Whole numbers pass too: 30 is read as 30.0.
    if (!value.is_number()) return false;
    const double v = value.get<double>();
    // The range is checked before the cast, since converting a double beyond float range is
    // undefined.
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(FLT_MAX)) return false;
    out = static_cast<float>(v);
    return true;
}

bool IsBlank(const std::string& text) {
    // An empty text counts as blank. The unsigned char matters because isspace is undefined for
    // negative values.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
}  // namespace

// No record with an empty `error` means there was nothing to read; no record with a text means the
// value was refused. RetrieveAdsInfo relies on that difference.
std::optional<Tuning> AdsManager::ReadRemoteConfig(const std::string& json, std::string& error) {
    error.clear();
    if (IsBlank(json)) return std::nullopt;
    // Within the bounds of any outside JSON: a value nested 100,000 deep would otherwise
    // exhaust the stack at every start, as the served value is fetched again each time.
    std::string parseError;
    const std::optional<Json> parsed = engine::BoundedJson::Parse(json, parseError);
    if (!parsed) {
        error = "the value is not readable JSON: " + parseError;
        return std::nullopt;
    }
    const Json& document = *parsed;
    if (!document.is_object()) {
        error = "the value is not a JSON object";
        return std::nullopt;
    }
    RemoteConfigStructure record;
    const std::pair<const char*, std::int32_t*> ints[] = {
        {"TimeNoAds", &record.TimeNoAds},
        {"TimeHighCPM", &record.TimeHighCPM},
        {"TimeMediumCPM", &record.TimeMediumCPM},
        {"RAM_Limit_GB", &record.RAM_Limit_GB},
        {"LowEndTimeNoAds", &record.LowEndTimeNoAds},
        {"LowEndTimeHighCPM", &record.LowEndTimeHighCPM},
        {"LowEndTimeMediumCPM", &record.LowEndTimeMediumCPM},
        {"ActionWithANR", &record.ActionWithANR},
        {"NativeAdOrder", &record.NativeAdOrder},
    };
    for (const auto& [name, field] : ints) {
        const auto it = document.find(name);
        // A missing member keeps its default, but one that is present as null is refused. A valid
        // TimeNoAds of 60 beside a TimeHighCPM of 7.5 therefore yields no record at all.
        if (it != document.end() && !ReadInt32(*it, *field)) {
            error = std::string(name) + " is not a whole number within 32 bits: " + engine::BoundedJson::Describe(*it);
            return std::nullopt;
        }
    }
    const auto interval = document.find("TimeBetweenFullScreenAds");
    if (interval != document.end() && !ReadFloat(*interval, record.TimeBetweenFullScreenAds)) {
        error =
            "TimeBetweenFullScreenAds is not a number within float range: " + engine::BoundedJson::Describe(*interval);
        return std::nullopt;
    }
    const auto families = document.find("familiesProfile");
    if (families != document.end()) {
        // Only a real boolean passes; 1 or "true" in quotes rejects the record.
        if (!families->is_boolean()) {
            error = "familiesProfile is not true or false: " + families->dump();
            return std::nullopt;
        }
        record.familiesProfile = families->get<bool>();
    }
    return record;
}

}  // namespace Vantorel
