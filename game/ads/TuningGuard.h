#pragma once

#include <string>
#include <vector>

#include "game/ads/RemoteConfigStructure.h"

namespace Vantorel {

// Keeps a served tuning record within sane bounds, for every maker: a typo in the remote
// console must not stop ads for a year, show them back to back or call every device
// low-end. Each value out of its range is set to the nearest bound, with one warning.
class TuningGuard final {
public:
    // Phase times: at most 30 days of accumulated play each.
    static constexpr int kMaxPhaseSeconds = 30 * 24 * 3600;
    // The interval between full-screen ads: at most a day.
    static constexpr float kMaxSecondsBetweenFullScreenAds = 24 * 3600;
    static constexpr int kMaxRamLimitGb = 64;

    // Clamps `record` in place and returns one warning for each value it changed, such as
    // "AdsManager: RAM_Limit_GB 128 is out of range (0 to 64), 64 is used".
    static std::vector<std::string> Clamp(RemoteConfigStructure& record);
};

}  // namespace Vantorel
