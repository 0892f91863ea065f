#pragma once

#include <string>

namespace Vantorel {

// One platform's ids in the authoring-time ad-id record.
struct AdIdPlatformData {
    std::string appId;
    std::string banner;
    std::string bannerMedium;
    std::string bannerHigh;
    std::string interstitial;
    std::string interstitialMedium;
    std::string interstitialHigh;
    std::string rewarded;
    std::string appOpenAd;
    std::string rewardedInterstitial;
    std::string native;
    std::string ironsource;
};

// The format of the ad-id record "AdIdsJson.json". It is an authoring-time store: no
// run-time code reads it; the manager's configuration carries the ids.
struct AdIdData {
    static constexpr const char* IDS_JSON_FOLDERPATH = "Assets/Vantorel/AdsManager/Resources/";
    static constexpr const char* IDS_JSON_FILEPATH = "Assets/Vantorel/AdsManager/Resources/AdIdsJson.json";

    AdIdPlatformData android;
    AdIdPlatformData ios;
};

}  // namespace Vantorel
