#pragma once

#include <cstdint>

// The enumerations the ads manager shares with the ad-network adapters. Values are fixed:
// they are compared, stored and used as indexes.
namespace Vantorel {

enum class AdFormat : std::int32_t {
    BANNER = 0,
    INTERSTITIAL = 1,
    REWARDED = 2,
    REWARDED_INTERSTITIAL = 3,
    APP_OPEN_AD = 4
};

// The tag of an ads log line.
enum class AdLogContext : std::int32_t {
    GENERAL = 0,
    BANNER = 1,
    INTERSTITIAL = 2,
    REWARDED = 3,
    REWARDED_INTERSTITIAL = 4,
    APP_OPEN_AD = 5,
};

// The banner the game last asked for.
enum class BannerType : std::int32_t { NONE = 0, NORMAL = 1, COLLAPSIBLE = 2 };

}  // namespace Vantorel
