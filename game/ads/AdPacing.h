#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "game/ads/AdEnums.h"

// The pacing rules of the ads layer as plain functions of plain values: the manager and both
// network adapters call these, so each rule is written once and tested once.
namespace Vantorel::AdPacing {

// How long each of the first three phases lasts, in seconds of accumulated play time, for
// one device class (the tuning record holds one set for ordinary and one for low-memory
// devices). NORMAL_CPM has no end.
struct PhaseLengths {
    std::int32_t noAds = 0;
    std::int32_t highCPM = 0;
    std::int32_t mediumCPM = 0;
};

// The play time at which `phase` ends: the sum of its length and those before it, in 64
// bits so that remote lengths near the int32 limit do not wrap. NORMAL_CPM never ends
// (the largest value).
std::int64_t PhaseEnd(AdPhase phase, const PhaseLengths& lengths);

// The phase for `playedSeconds` of play: NO_ADS before its end, then HIGH_CPM, MEDIUM_CPM
// and NORMAL_CPM; each phase begins at the very second the one before ends.
AdPhase PhaseFor(std::int64_t playedSeconds, const PhaseLengths& lengths);

// An interstitial may show at `now` when strictly more than `interval` seconds have gone
// by since the last fullscreen ad closed at `lastShown`: at exactly `interval` it is still
// refused.
bool FullScreenIntervalPassed(float now, float lastShown, float interval);

// A new load may be asked for at `now` when strictly more than `interval` seconds have gone
// by since the last request at `lastRequest`.
bool ReloadDue(float now, float lastRequest, float interval);

// A loaded app-open ad may show for less than four hours after it loaded.
inline constexpr double kAppOpenFreshHours = 4.0;
bool IsAppOpenAdFresh(std::chrono::system_clock::time_point loadTime, std::chrono::system_clock::time_point now);

// A screen less elongated than 2:1 with a diagonal above 6.5 inches; a screen that reports
// no density (or no size) is a phone.
bool IsTablet(int width, int height, float dpi);

// The AdMob banner's height as a share of a screen `screenHeight` pixels high at `dpi`:
// 90 dp when adaptive or on a tablet, else 50 dp; an adaptive banner takes at most 15% of
// the screen. 0 for a screen of no height.
float AdmobBannerHeight(bool adaptive, bool tablet, int screenHeight, float dpi);

// The LevelPlay banner's height in dp for the size `sizeName`: BANNER 50, LARGE 90,
// RECTANGLE 250, and any other (SMART) 90 on a screen taller than 720 dp at the nearest
// whole density (halves to the even neighbour), else 50.
float LevelPlayBannerDP(const std::string& sizeName, int screenHeight, float dpi);
float LevelPlaySmartBannerDP(int screenHeight, float dpi);

// The LevelPlay banner's height as a share of the screen; 0 for a screen of no height.
float LevelPlayBannerHeight(const std::string& sizeName, int screenHeight, float dpi);

}  // namespace Vantorel::AdPacing
