#pragma once

#include <cstdint>

namespace Vantorel {

// The tuning record, read from the remote value "AdSettings" (a JSON object whose
// member names are the field names).
struct RemoteConfigStructure {
    std::int32_t TimeNoAds = 100;
    std::int32_t TimeHighCPM = 100;
    std::int32_t TimeMediumCPM = 100;
    std::int32_t RAM_Limit_GB = 2;
    std::int32_t LowEndTimeNoAds = 200;
    std::int32_t LowEndTimeHighCPM = 200;
    std::int32_t LowEndTimeMediumCPM = 200;
    float TimeBetweenFullScreenAds = 30.0f;
    std::int32_t ActionWithANR = 0;
    std::int32_t NativeAdOrder = -1;
    // Turns the families profile on (FamiliesProfile.h); it cannot turn off the scene's.
    bool familiesProfile = false;

    // The seven time and memory fields below 0 become 0; the interval, the ANR action
    // and the native-ad order are kept.
    void RemoveNegatives();
    std::int32_t GetTimeNoAds(bool isLowMemoryDevice) const;
    std::int32_t GetTimeHighCPM(bool isLowMemoryDevice) const;
    std::int32_t GetTimeMediumCPM(bool isLowMemoryDevice) const;
};

}  // namespace Vantorel
