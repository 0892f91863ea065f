#pragma once

// The ad-unit ids and app keys of the simulated ad networks, kept in this one place. They
// mirror the authoring-time ad-id record; nothing reads that record at run time.
namespace scenes::ad_ids {

inline constexpr const char* kAdmobAppId = "sim-admob-app/sopa";
inline constexpr const char* kAdmobBannerHigh = "sim-admob/sopa/banner/high";
inline constexpr const char* kAdmobBannerMedium = "sim-admob/sopa/banner/medium";
inline constexpr const char* kAdmobBanner = "sim-admob/sopa/banner/normal";
inline constexpr const char* kAdmobInterstitialHigh = "sim-admob/sopa/interstitial/high";
inline constexpr const char* kAdmobInterstitialMedium = "sim-admob/sopa/interstitial/medium";
inline constexpr const char* kAdmobInterstitial = "sim-admob/sopa/interstitial/normal";
inline constexpr const char* kAdmobRewarded = "sim-admob/sopa/rewarded";
inline constexpr const char* kAdmobRewardedInterstitial = "sim-admob/sopa/rewarded-interstitial";
inline constexpr const char* kAdmobAppOpenAd = "sim-admob/sopa/app-open";
inline constexpr const char* kLevelPlayAppKey = "sim-levelplay-sopa";

}  // namespace scenes::ad_ids
