#pragma once

#include <string>

#include "sdk/levelplay/LevelPlayError.h"
#include "sdk/levelplay/LevelPlayEvents.h"
#include "sdk/levelplay/LevelPlayTypes.h"

namespace sdk::levelplay {

// The simulated LevelPlay SDK's calls. The SDK holds the ad objects; it loads its rewarded
// video by itself after initialization and after each show. Everything it reports is raised
// on LevelPlayEvents, on the main thread.
class LevelPlay {
public:
    static void SetMetaData(const std::string& key, const std::string& value);
    static std::string GetMetaData(const std::string& key);
    static void ValidateIntegration();
    static void Init(const std::string& appKey);
    static bool IsInitialized();

    static void LoadInterstitial();
    static bool IsInterstitialReady();
    static void ShowInterstitial();

    static bool IsRewardedVideoAvailable();
    static void ShowRewardedVideo();

    static void LoadBanner(const AdSize& size, BannerPosition position);
    static void DisplayBanner();
    static void HideBanner();
    static void DestroyBanner();

    static void OnApplicationPause(bool paused);
    static bool Paused();

    static std::string PluginVersion() { return "8.4.0-sim"; }
    static std::string EngineVersion() { return "sopa-engine 1"; }
};

}  // namespace sdk::levelplay
