/*
 * Fills in the ads manager's configuration and lets single fields be overridden by "NAME=VALUE"
 * texts. ApplyAdsSetting splits the text, looks the name up in the Settings table and runs the
 * Setter found there, which parses the value and writes it through a pointer to the manager's
 * field. A Setter returns false before touching the field when the value is bad, so a failed
 * override changes nothing. ConfigureAds has to run before the overrides, because it assigns its
 * fields unconditionally and would undo them.
 */
#include "scenes/AdsSetUp.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "engine/core/ClassWide.h"
#include "engine/services/FloatChars.h"
#include "engine/services/Log.h"
#include "scenes/AdIds.h"

namespace scenes {

// Sets only the fields listed here; the rest, such as the banner positions and the debug region,
// keep the values the manager already has.
void ConfigureAds(Vantorel::AdsManager& ads) {
    ads.m_testAds = false;
    ads.m_detectANR = true;
    // A children's game: its ads are tagged as child-directed.
    ads.m_tagForChildDirectedTreatment = true;
    ads.m_useBanner = true;
    ads.m_useInterstitial = true;
    ads.m_useRewarded = true;
    // Switched off, yet its id is still filled in below, so the override
    // useRewardedInterstitial=true finds one in place.
    ads.m_useRewardedInterstitial = false;
    ads.m_useAppOpenAd = true;
    // The order runs from the high unit down to the normal one, here and for the interstitials.
    ads.m_admobIdsAndroid.m_banner = {ad_ids::kAdmobBannerHigh, ad_ids::kAdmobBannerMedium, ad_ids::kAdmobBanner};
    ads.m_admobIdsAndroid.m_interstitial = {ad_ids::kAdmobInterstitialHigh, ad_ids::kAdmobInterstitialMedium,
                                            ad_ids::kAdmobInterstitial};
    ads.m_admobIdsAndroid.m_rewarded = ad_ids::kAdmobRewarded;
    ads.m_admobIdsAndroid.m_rewardedInterstitial = ad_ids::kAdmobRewardedInterstitial;
    ads.m_admobIdsAndroid.m_appOpenAd = ad_ids::kAdmobAppOpenAd;
    ads.m_androidLevelPlayAppKey = ad_ids::kLevelPlayAppKey;
}

namespace {
using Setter = std::function<bool(Vantorel::AdsManager&, const std::string&)>;

// Accepts exactly "true" or "false"; "True" and "1" are refused.
Setter Bool(bool Vantorel::AdsManager::*field) {
    return [field](Vantorel::AdsManager& ads, const std::string& v) {
        if (v != "true" && v != "false") return false;
        ads.*field = v == "true";
        return true;
    };
}

// The whole text must be one decimal number that fits 32 bits. "12x" fails because parsing stops
// before the x, "+5" because from_chars takes no plus sign, and a number too large because it
// reports an error. A negative number passes.
Setter Int(std::int32_t Vantorel::AdsManager::*field) {
    return [field](Vantorel::AdsManager& ads, const std::string& v) {
        std::int32_t value = 0;
        auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), value);
        // Parsing goes into a local, and the field is written only after this check.
        if (v.empty() || error != std::errc() || end != v.data() + v.size()) return false;
        ads.*field = value;
        return true;
    };
}

// Works like Int, and also refuses a value that parses as infinity or NaN.
Setter Float(float Vantorel::AdsManager::*field) {
    return [field](Vantorel::AdsManager& ads, const std::string& v) {
        float value = 0;
        auto [end, error] = engine::FloatFromChars(v.data(), v.data() + v.size(), value);
        if (v.empty() || error != std::errc() || end != v.data() + v.size() || !std::isfinite(value)) return false;
        ads.*field = value;
        return true;
    };
}

// Takes any text, an empty one included, so this setter never reports a bad value.
Setter Text(std::string Vantorel::AdsManager::*field) {
    return [field](Vantorel::AdsManager& ads, const std::string& v) {
        ads.*field = v;
        return true;
    };
}

// Maps exact, case-sensitive names to enum values. The deduced E ties the field and the names to
// the same enum, so a mismatched table row does not compile.
template <class E>
Setter Named(E Vantorel::AdsManager::*field, std::map<std::string, E> names) {
    // The names are copied into the setter, since the map passed in is gone once Named returns.
    return [field, names](Vantorel::AdsManager& ads, const std::string& v) {
        auto it = names.find(v);
        if (it == names.end()) return false;
        ads.*field = it->second;
        return true;
    };
}

// The table of every name an override may use. A new setting needs just a row here, with the
// setter that matches its field's type.
const std::map<std::string, Setter>& Settings() {
    using M = Vantorel::AdsManager;
    using sdk::admob::AdPosition;
    using sdk::levelplay::BannerPosition;
    // Built on the first call and shared by later ones; the setters hold no manager, so one table
    // serves every instance.
    static const std::map<std::string, Setter> settings = {
        {"enableDebugger", Bool(&M::m_enableDebugger)},
        {"testAds", Bool(&M::m_testAds)},
        {"avoidNoAdsPhaseForTest", Bool(&M::m_avoidNoAdsPhaseForTest)},
        {"forceDebugRegion", Bool(&M::m_forceDebugRegion)},
        {"debugRegion", Named(&M::m_debugRegion,
                              std::map<std::string, Vantorel::Region>{{"RUSSIA", Vantorel::Region::RUSSIA},
                                                                      {"NON_RUSSIA", Vantorel::Region::NON_RUSSIA}})},
        {"tagForChildDirectedTreatment", Bool(&M::m_tagForChildDirectedTreatment)},
        {"detectANR", Bool(&M::m_detectANR)},
        {"useBanner", Bool(&M::m_useBanner)},
        {"useInterstitial", Bool(&M::m_useInterstitial)},
        {"useRewarded", Bool(&M::m_useRewarded)},
        {"useRewardedInterstitial", Bool(&M::m_useRewardedInterstitial)},
        {"useAppOpenAd", Bool(&M::m_useAppOpenAd)},
        {"familiesProfile", Bool(&M::m_familiesProfile)},
        {"timeBetweenAdRequests", Float(&M::m_timeBetweenAdRequests)},
        {"admobBannerPosition",
         Named(&M::m_admobBannerPosition, std::map<std::string, AdPosition>{{"Top", AdPosition::Top},
                                                                            {"Bottom", AdPosition::Bottom},
                                                                            {"TopLeft", AdPosition::TopLeft},
                                                                            {"TopRight", AdPosition::TopRight},
                                                                            {"BottomLeft", AdPosition::BottomLeft},
                                                                            {"BottomRight", AdPosition::BottomRight},
                                                                            {"Center", AdPosition::Center}})},
        {"admobBannerSize", Named(&M::m_admobBannerSize,
                                  std::map<std::string, Vantorel::AdmobBannerSizeSetting>{
                                      {"STANDARD", Vantorel::AdmobBannerSizeSetting::STANDARD},
                                      {"ADAPTIVE", Vantorel::AdmobBannerSizeSetting::ADAPTIVE}})},
        {"appOpenAdFrequency", Int(&M::m_appOpenAdFrequency)},
        {"checkForAppOpenAdAtStartup", Bool(&M::m_checkForAppOpenAdAtStartup)},
        {"androidLevelPlayAppKey", Text(&M::m_androidLevelPlayAppKey)},
        {"iOSLevelPlayAppKey", Text(&M::m_iOSLevelPlayAppKey)},
        {"levelPlayBannerPosition",
         Named(&M::m_levelPlayBannerPosition,
               std::map<std::string, BannerPosition>{{"TopCenter", BannerPosition::TopCenter},
                                                     {"BottomCenter", BannerPosition::BottomCenter}})},
    };
    return settings;
}
}  // namespace

namespace {
// Every scene sets up a manager (the later ones remove themselves), so the same bad setting
// is met at each scene load: it is reported once a run.
engine::ClassWide<std::set<std::string>> reportedSettings{};

// The whole message is the key: a repeat of the same bad setting is silent, while another bad
// value for the same name gets its own line.
void ReportOnce(const std::string& error) {
    if (reportedSettings->insert(error).second) engine::Log::Error(error);
}
}  // namespace

bool ApplyAdsSetting(Vantorel::AdsManager& ads, const std::string& nameValue) {
    // Splits at the first equals sign, so a value may contain more of them. In
    // "debugRegion=RUSSIA" it is at index 11, giving the name from 0 to 10 and the value from 12.
    const auto equals = nameValue.find('=');
    const std::string name = nameValue.substr(0, equals);
    const auto& settings = Settings();
    auto it = settings.find(name);
    // A text without an equals sign must stop here: the position plus one would wrap to 0 and the
    // whole text would be taken as the value.
    if (equals == std::string::npos || it == settings.end()) {
        ReportOnce("--ads-config: unknown setting '" + nameValue + "'; the scene's value is kept");
        return false;
    }
    const std::string value = nameValue.substr(equals + 1);
    // The setter's false is the only sign of a bad value; the field still holds what it had.
    if (!it->second(ads, value)) {
        ReportOnce("--ads-config: bad value '" + value + "' for " + name + "; the scene's value is kept");
        return false;
    }
    return true;
}

// Applied in order, so the last valid value for a name wins, and a bad entry does not stop those
// after it.
void ApplyAdsSettings(Vantorel::AdsManager& ads, const std::vector<std::string>& nameValues) {
    for (const auto& nameValue : nameValues) ApplyAdsSetting(ads, nameValue);
}

}  // namespace scenes
