#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The enumerations the ads manager shares with the ad-network adapters. Values are fixed:
// they are compared, stored in the remote record and used as indexes.
namespace Vantorel {

// Ad formats; the adapters iterate them in this order.
enum class AdFormat : std::int32_t {
    BANNER = 0,
    INTERSTITIAL = 1,
    REWARDED = 2,
    REWARDED_INTERSTITIAL = 3,
    APP_OPEN_AD = 4
};
inline constexpr AdFormat kAllAdFormats[] = {AdFormat::BANNER, AdFormat::INTERSTITIAL, AdFormat::REWARDED,
                                             AdFormat::REWARDED_INTERSTITIAL, AdFormat::APP_OPEN_AD};

// The pacing phase reached by the accumulated play time.
enum class AdPhase : std::int32_t { NO_ADS = 0, HIGH_CPM = 1, MEDIUM_CPM = 2, NORMAL_CPM = 3 };

// Which adapter serves ads.
enum class AdNetwork : std::int32_t { ADMOB = 0, LEVELPLAY = 1 };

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

// The region derived from the device locale.
enum class Region : std::int32_t { RUSSIA = 0, NON_RUSSIA = 1 };

// The enumerator's name ("APP_OPEN_AD", "NON_RUSSIA"...); the number for a value outside
// the enumeration.
std::string ToString(AdFormat value);
std::string ToString(AdPhase value);
std::string ToString(AdNetwork value);
std::string ToString(AdLogContext value);
std::string ToString(BannerType value);
std::string ToString(Region value);
// The name, or "none".
std::string ToString(std::optional<AdPhase> value);
std::string ToString(std::optional<AdNetwork> value);

// The value named exactly so; none for any other text.
std::optional<Region> RegionFromName(const std::string& name);

}  // namespace Vantorel
