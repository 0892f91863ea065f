/*
 * Decides when ads may show and how tall banners are from the arguments alone, keeping no state
 * and reading no clock or device. PhaseFor walks the cumulative ends that PhaseEnd adds up. The
 * banner heights turn dp into pixels at 160 dpi per unit of density, then into a share of the
 * screen.
 */
#include "game/ads/AdPacing.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Vantorel::AdPacing {

namespace {
constexpr float kAdaptiveHeightCap = 0.15f;
}  // namespace

std::int64_t PhaseEnd(AdPhase phase, const PhaseLengths& lengths) {
    // Starting from a 64-bit value widens every later sum. Lengths of 60, 120 and 300 end at 60,
    // 180 and 480.
    const std::int64_t noAdsEnd = lengths.noAds;
    const std::int64_t highEnd = noAdsEnd + lengths.highCPM;
    const std::int64_t mediumEnd = highEnd + lengths.mediumCPM;
    switch (phase) {
        case AdPhase::NO_ADS: return noAdsEnd;
        case AdPhase::HIGH_CPM: return highEnd;
        case AdPhase::MEDIUM_CPM: return mediumEnd;
        default: return std::numeric_limits<std::int64_t>::max();
    }
}

AdPhase PhaseFor(std::int64_t playedSeconds, const PhaseLengths& lengths) {
    // The order matters, as the first end above `playedSeconds` wins. With lengths 60, 0 and 300,
    // second 60 fails both tests against 60 and gives MEDIUM_CPM, so an empty HIGH_CPM is skipped.
    for (AdPhase phase : {AdPhase::NO_ADS, AdPhase::HIGH_CPM, AdPhase::MEDIUM_CPM})
        if (playedSeconds < PhaseEnd(phase, lengths)) return phase;
    return AdPhase::NORMAL_CPM;
}

bool FullScreenIntervalPassed(float now, float lastShown, float interval) { return now - lastShown > interval; }

bool ReloadDue(float now, float lastRequest, float interval) { return now - lastRequest > interval; }

bool IsAppOpenAdFresh(std::chrono::system_clock::time_point loadTime, std::chrono::system_clock::time_point now) {
    // Fractional hours, so 3 h 59 min counts as about 3.98 and is fresh. A load time ahead of
    // `now` gives a negative age, also fresh.
    const std::chrono::duration<double, std::ratio<3600>> age = now - loadTime;
    return age.count() < kAppOpenFreshHours;
}

bool IsTablet(int width, int height, float dpi) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // The negated tests also catch a NaN density, and they keep the divisions below away from
    // zero.
    if (!(dpi > 0) || !(w > 0) || !(h > 0)) return false;
    const float ratio = std::max(w, h) / std::min(w, h);
    const float diagonal = std::sqrt((w / dpi) * (w / dpi) + (h / dpi) * (h / dpi));
    return ratio < 2.0f && diagonal > 6.5f;
}

float AdmobBannerHeight(bool adaptive, bool tablet, int screenHeight, float dpi) {
    if (screenHeight <= 0) return 0;
    const float dp = adaptive || tablet ? 90.0f : 50.0f;
    // 90 dp at 320 dpi is 180 pixels, 0.18 of a 1000-pixel screen, which the adaptive cap lowers
    // to 0.15.
    const float height = dp * (dpi / 160.0f) / static_cast<float>(screenHeight);
    return adaptive ? std::min(height, kAdaptiveHeightCap) : height;
}

float LevelPlaySmartBannerDP(int screenHeight, float dpi) {
    // 400 dpi is 2.5, rounded to 2, so the screen must be taller than 1440 pixels for 90 dp.
    const float scale = std::nearbyint(dpi / 160.0f);
    return static_cast<float>(screenHeight) > scale * 720.0f ? 90.0f : 50.0f;
}

float LevelPlayBannerDP(const std::string& sizeName, int screenHeight, float dpi) {
    if (sizeName == "BANNER") return 50;
    if (sizeName == "LARGE") return 90;
    if (sizeName == "RECTANGLE") return 250;
    return LevelPlaySmartBannerDP(screenHeight, dpi);
}

float LevelPlayBannerHeight(const std::string& sizeName, int screenHeight, float dpi) {
    if (screenHeight <= 0) return 0;
    // The exact density is used here, not the rounded one that picks the smart size.
    return LevelPlayBannerDP(sizeName, screenHeight, dpi) * (dpi / 160.0f) / static_cast<float>(screenHeight);
}

}  // namespace Vantorel::AdPacing
