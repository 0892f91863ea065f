/*
 * A table of class-wide events, grouped as general, banner, interstitial and rewarded video. Every
 * member is static, so listeners subscribe without an SDK object. Most carry no argument; the
 * failure events pass a LevelPlayError and the impression event passes its ImpressionData record.
 */
#pragma once

#include "engine/core/ClassWide.h"
#include "engine/core/Event.h"
#include "sdk/levelplay/LevelPlayError.h"
#include "sdk/levelplay/LevelPlayTypes.h"

namespace sdk::levelplay {

// The SDK's events, raised on the main thread. Registrations are never removed by the SDK;
// a new app starts with none.
struct LevelPlayEvents {
    using Plain = engine::ClassWide<engine::Event<>>;
    using WithError = engine::ClassWide<engine::Event<const LevelPlayError&>>;

    static inline Plain OnInitCompleted{};
    // The record's revenue is optional, so a listener has to check that it is present before using
    // the amount.
    static inline engine::ClassWide<engine::Event<const ImpressionData&>> OnImpressionDataReady{};

    static inline Plain BannerOnAdLoaded{};
    static inline WithError BannerOnAdLoadFailed{};
    static inline Plain BannerOnAdClicked{};
    static inline Plain BannerOnAdScreenPresented{};
    static inline Plain BannerOnAdScreenDismissed{};
    static inline Plain BannerOnAdLeftApplication{};

    static inline Plain InterstitialOnAdReady{};
    static inline WithError InterstitialOnAdLoadFailed{};
    static inline Plain InterstitialOnAdOpened{};
    static inline Plain InterstitialOnAdClicked{};
    static inline Plain InterstitialOnAdShowSucceeded{};
    static inline WithError InterstitialOnAdShowFailed{};
    static inline Plain InterstitialOnAdClosed{};

    static inline Plain RewardedVideoOnAdOpened{};
    static inline Plain RewardedVideoOnAdClosed{};
    // Rewarded video has no load-failure event: this pair tells whether a video can be shown, and
    // an error comes with a failed show.
    static inline Plain RewardedVideoOnAdAvailable{};
    static inline Plain RewardedVideoOnAdUnavailable{};
    static inline WithError RewardedVideoOnAdShowFailed{};
    static inline Plain RewardedVideoOnAdRewarded{};
    static inline Plain RewardedVideoOnAdClicked{};
};

}  // namespace sdk::levelplay
