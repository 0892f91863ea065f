#include "app/AdsOptions.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "engine/prefs/PreferenceStore.h"
#include "engine/services/Log.h"
#include "sdk/adsim/AdSim.h"
#include "sdk/consent/Consent.h"
#include "sdk/firebase/AnalyticsSink.h"
#include "sdk/firebase/FirebaseApp.h"
#include "sdk/firebase/RemoteConfig.h"

namespace app {

namespace {
// Accepts the text only if the number uses all of it: "12" and "-3" pass, while "12x", " 12",
// "+12" and a number too large for int fail. On "12x" `out` already holds 12, so look at the
// result before using it.
bool ParseInt(const std::string& text, int& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// "ok" or an error code.
bool ValidResult(const std::string& value) {
    // The number is only tested here and then dropped; ErrorCode reads it again when the options
    // are applied. Negative codes pass too.
    int code = 0;
    return value == "ok" || ParseInt(value, code);
}

// No value means success. "ok" gives none, "3" gives 3, and "0" gives a code of 0, which still
// counts as an error because the optional is filled. Text that is neither would also read as
// success, so it must have passed ValidResult first.
std::optional<int> ErrorCode(const std::string& value) {
    int code = 0;
    if (value != "ok" && ParseInt(value, code)) return code;
    return std::nullopt;
}
}  // namespace

bool IsAdsOption(const std::string& name) {
    // Keep this list in step with the branches of ParseAdsOption: a name found only here ends
    // there as an unknown option, and a branch missing here is not recognised as an ads option.
    static const char* const names[] = {"--firebase",
                                        "--remote-fetch",
                                        "--remote-config",
                                        "--analytics-log",
                                        "--consent-refresh",
                                        "--consent-status",
                                        "--consent-form",
                                        "--consent-ads",
                                        "--consent-reopen-load",
                                        "--consent-reopen-show",
                                        "--consent-refresh-failures",
                                        "--ads-config",
                                        "--ads-sim",
                                        "--ad-fill"};
    for (const char* n : names)
        if (name == n) return true;
    return false;
}

// A repeated option overwrites its earlier value, except --ads-config, whose values add up in
// order. Use the options only if the returned message is empty.
std::string ParseAdsOption(AdsOptions& o, const std::string& name, const std::string& value) {
    if (name == "--firebase") {
        if (value.empty()) return "--firebase needs a status name";
        o.firebase = value;
    } else if (name == "--remote-fetch") {
        // Parsed only as a check; the text is what is stored, and ApplyAdsOptions parses it again.
        if (!sdk::firebase::ParseFetchOutcome(value))
            return "--remote-fetch takes success, fault, cancelled or never, not " + value;
        o.remoteFetch = value;
    } else if (name == "--remote-config") {
        o.remoteConfig = value;
    } else if (name == "--analytics-log") {
        o.analyticsLog = value;
    } else if (name == "--consent-refresh" || name == "--consent-form" || name == "--consent-reopen-show") {
        // Three options share this check, and the conditional below picks the field that belongs
        // to the name. A fourth option of this kind has to be added to both.
        if (!ValidResult(value)) return name + " takes ok or an error code, not " + value;
        (name == "--consent-refresh" ? o.consentRefresh
         : name == "--consent-form"  ? o.consentForm
                                     : o.consentReopenShow) = value;
    } else if (name == "--consent-status") {
        if (value != "unknown" && value != "not-required" && value != "required")
            return "--consent-status takes unknown, not-required or required, not " + value;
        o.consentStatus = value;
    } else if (name == "--consent-ads") {
        if (value != "yes" && value != "no") return "--consent-ads takes yes or no, not " + value;
        o.consentAds = value;
    } else if (name == "--consent-reopen-load") {
        // ParseInt writes straight into the options, so a refused value such as -1 can already be
        // stored when the message is returned.
        if (!ParseInt(value, o.consentReopenLoad) || o.consentReopenLoad < 0)
            return "--consent-reopen-load needs a whole number, not " + value;
    } else if (name == "--consent-refresh-failures") {
        // Negative input is refused, so the default of -1, which stands for every refresh, can be
        // had only by leaving the option out.
        if (!ParseInt(value, o.consentRefreshFailures) || o.consentRefreshFailures < 0)
            return "--consent-refresh-failures needs a whole number, not " + value;
    } else if (name == "--ads-config") {
        // Checked when the scene applies it: a bad one is logged and the run goes on.
        o.adsConfig.push_back(value);
    } else if (name == "--ads-sim") {
        if (value != "auto" && value != "manual") return "--ads-sim takes auto or manual, not " + value;
        o.adsSimManual = value == "manual";
    } else if (name == "--ad-fill") {
        char* end = nullptr;
        const double rate = std::strtod(value.c_str(), &end);
        // The test for empty text is needed because strtod then stops at the terminating zero, as
        // it does after a complete number. The range is written as a negated "inside" test so that
        // NaN, for which both comparisons are false, is refused as well. "0.25" passes; "1.5",
        // "nan" and "0.5x" do not.
        if (value.empty() || !end || *end != '\0' || !(rate >= 0.0 && rate <= 1.0))
            return "--ad-fill needs a number from 0 to 1, not " + value;
        o.adFill = rate;
    } else {
        return "unknown option " + name;
    }
    return {};
}

// The defaults named in this text repeat the initial values in AdsOptions by hand, so a change to
// one needs the same change in the other.
std::string AdsOptionsHelp() {
    return R"(  --firebase STATUS      analytics dependency check: Available (default) or a failure name
  --remote-fetch R       remote-config fetch: success (default), fault, cancelled or never
  --remote-config FILE   remote values, a JSON object of key -> value (default: the
                         shipped assets/remote-config.json)
  --analytics-log FILE   append every analytics event as a JSON line (desktop default:
                         analytics.jsonl in the user's data folder)
  --consent-refresh R    consent refresh: ok (default) or an error code
  --consent-status S     privacy options: unknown, not-required (default) or required
  --consent-form R       the consent step's form: ok (default) or an error code
  --consent-ads yes|no   whether ads may be requested after consent (default yes)
  --consent-reopen-load N  the first N loads of the privacy form fail (code 1)
  --consent-refresh-failures N  with --consent-refresh CODE: only the first N consent
                         refreshes fail with CODE, later ones succeed (default: all fail)
  --consent-reopen-show R  the reopened form's result: ok (default) or an error code
  --ads-sim auto|manual  the simulated ad networks answer by themselves (default) or only
                         to the runner's adsim commands
  --ad-fill RATE         the share of ad loads that fill, 0 to 1 (default 1)
  --ads-config NAME=VALUE  change a setting of the ads manager for this run (repeatable),
                         such as forceDebugRegion=true or timeBetweenAdRequests=5;
                         familiesProfile=true makes the ads fit a children's listing
)";
}

// Written apart from the usage strings given at registration; a new ads or adsim command needs an
// entry here too.
std::string AdsCommandsHelp() {
    return R"(Headless commands of the ads layer:
  ads                    the ads manager's state, one "key value" line each
  adlog | events | adevents | adcalls
                         since the last time: the ads log lines, the analytics events,
                         the raises of the ads manager's lists, the game's ad calls
  abort                  end at once, without the exit save (as a killed app)
  adsim pending          the simulated networks' unanswered requests, oldest first: each
                         load with its format, unit and tags (child-directed, rating,
                         under-age, collapsible, further extras)
  adsim init | adsim load FORMAT ok | adsim load FORMAT fail TEXT
                         answer the initialization or the oldest load of FORMAT
  adsim FORMAT EVENT     an event of the ad on screen: open, impression, click, reward,
                         close, showfail TEXT, paid MICROS CURRENCY (LevelPlay: showok,
                         leftapp, unavailable, paid REVENUE|none)
  color NAME | anim NAME the colour of the image on NAME (R G B A), its last animation
)";
}

// Sets static members, so one script holds for the whole process and a later call replaces it. The
// entries of adsConfig are not applied here.
void ApplyAdsOptions(const AdsOptions& o, const engine::App& app, bool desktop) {
    sdk::firebase::FirebaseApp::scriptedStatus = sdk::firebase::DependencyStatus{o.firebase};
    // The fallback covers only options that did not come through ParseAdsOption, which refuses
    // unknown outcomes.
    sdk::firebase::RemoteConfig::scriptedFetch =
        sdk::firebase::ParseFetchOutcome(o.remoteFetch).value_or(sdk::firebase::FetchOutcome::Success);
    const std::string values = o.remoteConfig.empty()
                                   ? (std::filesystem::path(app.Options().assetsDir) / "remote-config.json").string()
                                   : o.remoteConfig;
    std::string error;
    // A file that cannot be loaded is logged and the remaining services are still set up.
    if (!sdk::firebase::RemoteConfig::LoadServedValues(values, error))
        engine::Log::Error("Remote config: " + error + "; no remote values are served");

    std::string analytics = o.analyticsLog;
    // A name from the option wins on either platform. Only the desktop fills in a path beside the
    // preferences file; a headless run passes the empty name on.
    if (analytics.empty() && desktop)
        analytics =
            (std::filesystem::path(engine::PreferenceStore::DefaultPath()).parent_path() / "analytics.jsonl").string();
    sdk::firebase::AnalyticsSink::SetFile(analytics);

    // Filled as a fresh local and assigned whole at the end, so nothing from an earlier script
    // survives in a field that is not set here.
    sdk::consent::ConsentScript script;
    script.refreshError = ErrorCode(o.consentRefresh);
    // Any text other than the two tested falls to NotRequired, the default.
    script.status = o.consentStatus == "required"  ? sdk::consent::PrivacyOptionsRequirementStatus::Required
                    : o.consentStatus == "unknown" ? sdk::consent::PrivacyOptionsRequirementStatus::Unknown
                                                   : sdk::consent::PrivacyOptionsRequirementStatus::NotRequired;
    script.formError = ErrorCode(o.consentForm);
    script.canRequestAds = o.consentAds == "yes";
    script.reopenLoadFailures = o.consentReopenLoad;
    // Works together with refreshError: with a refresh code of 2 and a count of 3, the first three
    // refreshes fail with code 2 and the fourth succeeds. With "ok" there is no code to fail with.
    script.refreshFailures = o.consentRefreshFailures;
    script.reopenShowError = ErrorCode(o.consentReopenShow);
    sdk::consent::ConsentInformation::script = script;

    // On the desktop the player closes full-screen ads; headless they close by themselves.
    sdk::adsim::AdSim::Configure(o.adsSimManual ? sdk::adsim::Mode::Manual : sdk::adsim::Mode::Automatic, o.adFill,
                                 desktop);
}

// Takes what lies between the first underscore and a following '.' or '@': "ca_ES@valencia" gives
// "ES". "C.UTF-8" and "en" have no underscore and give none, as does "ru_.UTF-8", where nothing is
// left. The letters are neither checked nor changed in case.
std::optional<std::string> LocaleTerritory(const std::string& locale) {
    const auto underscore = locale.find('_');
    if (underscore == std::string::npos) return std::nullopt;
    std::string territory;
    for (std::size_t i = underscore + 1; i < locale.size(); ++i) {
        const char c = locale[i];
        if (c == '.' || c == '@') break;
        territory += c;
    }
    if (territory.empty()) return std::nullopt;
    return territory;
}

// The lookup is passed in, so the caller decides where variables come from; it may return null for
// one that is not set.
std::optional<std::string> TerritoryFrom(const std::function<const char*(const char*)>& getVariable) {
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = getVariable(variable);
        // The first variable with text settles the answer even if it names no territory: LC_ALL=C
        // with LANG=ru_RU.UTF-8 gives none, and LANG is not consulted.
        if (value && *value) return LocaleTerritory(value);
    }
    return std::nullopt;
}

}  // namespace app
