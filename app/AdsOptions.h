#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/App.h"

namespace app {

// The command-line options of the ads layer and its stand-in services.
struct AdsOptions {
    std::string firebase = "Available";          // --firebase STATUS: the dependency check's result
    std::string remoteFetch = "success";         // --remote-fetch success|fault|cancelled|never
    std::string remoteConfig;                    // --remote-config FILE; the shipped file when empty
    std::string analyticsLog;                    // --analytics-log FILE
    std::string consentRefresh = "ok";           // --consent-refresh ok|CODE
    std::string consentStatus = "not-required";  // --consent-status unknown|not-required|required
    std::string consentForm = "ok";              // --consent-form ok|CODE
    std::string consentAds = "yes";              // --consent-ads yes|no
    int consentReopenLoad = 0;                   // --consent-reopen-load N
    int consentRefreshFailures = -1;             // --consent-refresh-failures N (-1: every refresh)
    std::string consentReopenShow = "ok";        // --consent-reopen-show ok|CODE
    std::vector<std::string> adsConfig;          // --ads-config NAME=VALUE, in order
    bool adsSimManual = false;                   // --ads-sim auto|manual: the simulated networks' answers
    double adFill = 1.0;                         // --ad-fill RATE: the share of ad loads that fill
};

// True for an option of the ads layer (each takes a value).
bool IsAdsOption(const std::string& name);
// Reads one option's value; the message for a malformed value, else empty.
std::string ParseAdsOption(AdsOptions& options, const std::string& name, const std::string& value);
// The lines of --help for these options, and for the ads commands of the headless runner.
std::string AdsOptionsHelp();
std::string AdsCommandsHelp();

// Scripts the stand-in services of a freshly made app. `desktop` keeps the analytics log in
// the user's data folder unless --analytics-log names a file.
void ApplyAdsOptions(const AdsOptions& options, const engine::App& app, bool desktop);

// The territory of a POSIX locale name: "ru_RU.UTF-8" gives "RU"; none without one.
std::optional<std::string> LocaleTerritory(const std::string& locale);
// The territory of the first of LC_ALL, LC_CTYPE and LANG that is set and not empty.
std::optional<std::string> TerritoryFrom(const std::function<const char*(const char*)>& getVariable);

}  // namespace app
