#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "sdk/admob/AdmobTypes.h"

// The records the simulated AdMob SDK passes to and from the app.
namespace sdk::admob {

// A load or show error: a code and a message; its text form is the message.
struct AdError {
    int code = 0;
    std::string message;
    std::string ToString() const { return message; }
};
using LoadAdError = AdError;

// Who served an ad.
struct ResponseInfo {
    std::string mediationAdapterClassName;
};

// A reward a rewarded format grants.
struct Reward {
    std::string Type;
    double Amount = 0;
};

// One ad request with its network extras.
struct AdRequest {
    std::map<std::string, std::string> extras;
};

// A banner size in density-independent units.
struct AdSize {
    enum class Type { Standard, AnchoredAdaptive };
    int width = 320;
    int height = 50;
    Type type = Type::Standard;
    static AdSize Banner() { return {320, 50, Type::Standard}; }
    static AdSize Leaderboard() { return {728, 90, Type::Standard}; }
    // The anchored adaptive size at this width (the height is the network's choice).
    static AdSize AnchoredAdaptive(int width) { return {width, 90, Type::AnchoredAdaptive}; }
    friend bool operator==(const AdSize&, const AdSize&) = default;
};

// The global request configuration; unset values stay unspecified.
struct RequestConfiguration {
    std::optional<bool> tagForChildDirectedTreatment;
    std::optional<bool> tagForUnderAgeOfConsent;
    std::string maxAdContentRating;  // "G" for general audiences; empty when unset
};

// The published test unit ids of the simulated network.
namespace TestUnits {
inline constexpr const char* kBanner = "simadmob-test/banner";
inline constexpr const char* kInterstitial = "simadmob-test/interstitial";
inline constexpr const char* kRewarded = "simadmob-test/rewarded";
inline constexpr const char* kRewardedInterstitial = "simadmob-test/rewarded-interstitial";
inline constexpr const char* kAppOpen = "simadmob-test/app-open";
}  // namespace TestUnits

}  // namespace sdk::admob
