/*
 * Runs the phase times, the memory limit and the ad interval of a tuning record through one
 * clamping template, which writes the result back and collects the warnings in that order.
 */
#include "game/ads/TuningGuard.h"

#include <algorithm>
#include <cstdint>

#include "engine/services/NumberText.h"

namespace Vantorel {

namespace {
template <class T>
void ClampValue(const char* name, T& value, T low, T high, std::vector<std::string>& warnings) {
    const T clamped = std::clamp(value, low, high);
    if (clamped == value) return;
    auto text = [](T v) { return engine::NumberText(v); };
    // The message is built before the field is overwritten, so it can still quote the served
    // number.
    warnings.push_back(std::string("AdsManager: ") + name + " " + text(value) + " is out of range (" + text(low) +
                       " to " + text(high) + "), " + text(clamped) + " is used");
    value = clamped;
}
}  // namespace

std::vector<std::string> TuningGuard::Clamp(RemoteConfigStructure& record) {
    std::vector<std::string> warnings;
    // Each name travels with a pointer into the caller's record, so the loop changes the record
    // itself: -5 becomes 0 and 3000000 becomes 2592000.
    const std::pair<const char*, std::int32_t*> times[] = {
        {"TimeNoAds", &record.TimeNoAds},
        {"TimeHighCPM", &record.TimeHighCPM},
        {"TimeMediumCPM", &record.TimeMediumCPM},
        {"LowEndTimeNoAds", &record.LowEndTimeNoAds},
        {"LowEndTimeHighCPM", &record.LowEndTimeHighCPM},
        {"LowEndTimeMediumCPM", &record.LowEndTimeMediumCPM},
    };
    for (const auto& [name, field] : times) ClampValue<std::int32_t>(name, *field, 0, kMaxPhaseSeconds, warnings);
    ClampValue<std::int32_t>("RAM_Limit_GB", record.RAM_Limit_GB, 0, kMaxRamLimitGb, warnings);
    ClampValue<float>("TimeBetweenFullScreenAds", record.TimeBetweenFullScreenAds, 0.0f,
                      kMaxSecondsBetweenFullScreenAds, warnings);
    return warnings;
}

}  // namespace Vantorel
