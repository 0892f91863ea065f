/*
 * Registers the headless commands that look into the ads layer. AddAdsCommands creates one
 * recorder, hooks it to the ads manager's class-wide lists and shares it with the adlog, adevents
 * and adcalls handlers, so raises gather there until a command prints them. The ads command reads
 * the manager's state anew at each call, and events drains the analytics sink instead of the
 * recorder. A handler answers false for a wrong word count; having nothing to show still counts as
 * success.
 */
#include "app/AdsCommands.h"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/RecentList.h"
#include "engine/services/NumberText.h"
#include "game/ads/AdsManager.h"
#include "game/ads/admob/AdmobAdsSystem.h"
#include "sdk/admob/MobileAds.h"
#include "sdk/firebase/AnalyticsSink.h"

namespace app {

namespace {

using Vantorel::AdsManager;

// What the ads layer raised since the commands last printed it: the newest lines only, so a
// script that never prints them does not grow with every board.
struct AdsRecorder {
    engine::RecentList<std::string> log;
    engine::RecentList<std::string> events;
    // The journal's total when adcalls last ran. The recorder holds no copy of the calls, so this
    // mark alone separates new calls from those already printed.
    std::size_t callsPrinted = 0;

    void Add(std::string line) { events.Push(std::move(line)); }
    // The lambdas capture `this`, so the recorder has to stay at one address while the lists can
    // call it. It therefore lives on the heap, behind the shared_ptr made in AddAdsCommands.
    void SubscribeAll() {
        // Log lines go to their own list, so printing adlog leaves the lines of adevents waiting,
        // and the other way round.
        AdsManager::OnLogSent->Subscribe(this, [this](const std::string& text, Vantorel::AdLogContext context) {
            log.Push(Vantorel::ToString(context) + " " + text);
        });
        // For lists without arguments. The inner lambda keeps the pointer `name`, not a copy of
        // the text, so pass only strings that live as long as the subscription, as the literals
        // below do.
        auto plain = [this](engine::ClassWide<engine::Event<>>& list, const char* name) {
            list->Subscribe(this, [this, name] { Add(name); });
        };
        plain(AdsManager::OnSDKInitialized, "OnSDKInitialized");
        plain(AdsManager::OnBannerLoaded, "OnBannerLoaded");
        plain(AdsManager::OnBannerFailedToLoad, "OnBannerFailedToLoad");
        plain(AdsManager::OnBannerShown, "OnBannerShown");
        plain(AdsManager::OnBannerClicked, "OnBannerClicked");
        plain(AdsManager::OnInterstitialLoaded, "OnInterstitialLoaded");
        plain(AdsManager::OnInterstitialClosed, "OnInterstitialClosed");
        plain(AdsManager::OnInterstitialClicked, "OnInterstitialClicked");
        plain(AdsManager::OnRewardEarned, "OnRewardEarned");
        plain(AdsManager::OnRewardedLoaded, "OnRewardedLoaded");
        plain(AdsManager::OnRewardedClicked, "OnRewardedClicked");
        plain(AdsManager::OnRewardedInterstitialLoaded, "OnRewardedInterstitialLoaded");
        plain(AdsManager::OnRewardedInterstitialClicked, "OnRewardedInterstitialClicked");
        plain(AdsManager::OnAppOpenAdLoaded, "OnAppOpenAdLoaded");
        plain(AdsManager::OnAppOpenAdClosed, "OnAppOpenAdClosed");
        plain(AdsManager::OnAppOpenAdClicked, "OnAppOpenAdClicked");
        plain(AdsManager::OnConsentProcessCompleted, "OnConsentProcessCompleted");
        plain(AdsManager::OnConsentFormModificationEnabled, "OnConsentFormModificationEnabled");
        AdsManager::OnPaidEvent_Admob->Subscribe(
            this, [this](const sdk::admob::AdValue& value, const std::string& name) {
                Add("OnPaidEvent_Admob " + std::to_string(value.Value) + " " + value.CurrencyCode + " " + name);
            });
        AdsManager::OnPaidEvent_LevelPlay->Subscribe(this, [this](const sdk::levelplay::ImpressionData& data) {
            // A missing revenue prints as "none", which keeps it apart from a reported revenue of
            // zero.
            Add("OnPaidEvent_LevelPlay " + (data.revenue ? engine::NumberText(*data.revenue) : std::string("none")) +
                " " + data.adUnit + " " + data.adNetwork);
        });
        AdsManager::OnAdStateChanged->Subscribe(this, [this](Vantorel::AdFormat format, bool isLoaded) {
            Add("OnAdStateChanged " + Vantorel::ToString(format) + (isLoaded ? " true" : " false"));
        });
        AdsManager::OnRegionDetected->Subscribe(
            this, [this](Vantorel::Region region) { Add("OnRegionDetected " + Vantorel::ToString(region)); });
        AdsManager::OnAdNetworkSelected->Subscribe(this, [this](std::optional<Vantorel::AdNetwork> network) {
            Add("OnAdNetworkSelected " + Vantorel::ToString(network));
        });
        AdsManager::OnAdPhaseChanged->Subscribe(this, [this](std::optional<Vantorel::AdPhase> phase) {
            Add("OnAdPhaseChanged " + Vantorel::ToString(phase));
        });
    }
};

const char* YesNo(bool value) { return value ? "yes" : "no"; }

void PrintState(engine::App& app, std::ostream& out) {
    AdsManager* ads = AdsManager::Instance->Get();
    // Before a manager exists the whole answer is this one line, so a script must not count on
    // finding the other keys.
    if (!ads) {
        out << "network none\n";
        return;
    }
    // The adapter and the location may both still be null while the manager exists; the lines
    // below that use them have a fallback for it.
    Vantorel::IAdsSystem* system = ads->AdsSystem();
    const Vantorel::LocationInfo* location = ads->LocationInfo();
    out << "network " << Vantorel::ToString(ads->GetSelectedAdNetwork()) << '\n';
    out << "sdk " << YesNo(ads->IsSDKInitialized()) << '\n';
    out << "phase " << Vantorel::ToString(ads->CurrentAdPhase()) << '\n';
    out << "region " << (location ? Vantorel::ToString(location->_region) : std::string("none")) << '\n';
    out << "lowend " << YesNo(ads->IsLowMemoryDevice()) << '\n';
    out << "consent " << YesNo(ads->IsConsentProcessCompleted()) << '\n';
    out << "gdpr " << YesNo(ads->IsUserUnderGDPR()) << '\n';
    // The AdMob SDK's global request configuration, which every request carries.
    const sdk::admob::RequestConfiguration& tags = sdk::admob::MobileAds::GetRequestConfiguration();
    // Three answers: "unset" means that nobody chose a value, which is not the same as an explicit
    // "no".
    auto tag = [](const std::optional<bool>& value) { return value ? YesNo(*value) : "unset"; };
    out << "childdirected " << tag(tags.tagForChildDirectedTreatment) << '\n';
    out << "underage " << tag(tags.tagForUnderAgeOfConsent) << '\n';
    out << "banner " << Vantorel::ToString(ads->CurrentBanner()) << '\n';
    out << "interval " << engine::NumberText(ads->TimeBetweenFullScreenAdShow()) << '\n';
    out << "played " << ads->LastStoredTime() << '\n';
    out << "now " << engine::NumberText(app.Time().now) << '\n';
    out << "lastfullscreen " << engine::NumberText(ads->m_lastTimeFullScreenAdShown) << '\n';
    std::string loaded;
    if (system) {
        // Puts a comma only between names: the first loaded format finds the list empty and adds
        // none, the second adds one before itself.
        auto add = [&](Vantorel::AdFormat format, bool isLoaded) {
            if (!isLoaded) return;
            if (!loaded.empty()) loaded += ',';
            loaded += Vantorel::ToString(format);
        };
        // The interface has no banner-loaded query: a banner counts while it is on screen.
        add(Vantorel::AdFormat::BANNER, system->IsBannerShowing());
        add(Vantorel::AdFormat::INTERSTITIAL, system->IsInterstitialAdLoaded());
        add(Vantorel::AdFormat::REWARDED, system->IsRewardedAdLoaded());
        // This one is asked of the manager, while the formats above are asked of the adapter.
        add(Vantorel::AdFormat::REWARDED_INTERSTITIAL, ads->IsRewardedInterstitialAdLoaded());
        // The adapter's own answer: the facade hides the app-open ad in NO_ADS.
        auto* admob = dynamic_cast<Vantorel::AdmobAdsSystem*>(system);
        // With another adapter the cast gives null, and the app-open ad then counts as not loaded.
        add(Vantorel::AdFormat::APP_OPEN_AD, admob && admob->IsAppOpenAdLoaded());
    }
    out << "loaded " << (loaded.empty() ? "none" : loaded) << '\n';
    out << "bannerheight " << engine::NumberText(system ? system->GetBannerHeight() : 0.0f) << '\n';
}

// Serves adlog and adevents. The count of lines that fell out of the list is printed before the
// kept ones, because the lost lines were the older ones.
void PrintAndClear(engine::RecentList<std::string>& lines, std::ostream& out) {
    std::size_t dropped = 0;
    const std::vector<std::string> kept = lines.Take(&dropped);
    if (dropped > 0) out << engine::RecentList<std::string>::DroppedLine(dropped, "lines") << '\n';
    for (const auto& line : kept) out << line << '\n';
}

}  // namespace

// The ads handler keeps a reference to `app`, so the app has to outlive the runner's use of its
// commands.
void AddAdsCommands(HeadlessRunner& runner, engine::App& app) {
    // Three handlers hold a copy of this pointer, which keeps the recorder alive after this
    // function returns.
    auto recorder = std::make_shared<AdsRecorder>();
    // Recording begins here, at registration: whatever the lists raised earlier is not seen by
    // adlog or adevents.
    recorder->SubscribeAll();
    runner.Add("ads", "ads", [&app](const CommandLine& c, std::ostream& out) {
        if (c.Size() != 1) return false;
        PrintState(app, out);
        return true;
    });
    runner.Add("adlog", "adlog", [recorder](const CommandLine& c, std::ostream& out) {
        if (c.Size() != 1) return false;
        PrintAndClear(recorder->log, out);
        return true;
    });
    // Needs no recorder, as the sink collects by itself; the loss notice counts events here, not
    // lines.
    runner.Add("events", "events", [](const CommandLine& c, std::ostream& out) {
        if (c.Size() != 1) return false;
        std::size_t dropped = 0;
        const auto events = sdk::firebase::AnalyticsSink::Take(&dropped);
        if (dropped > 0) out << engine::RecentList<std::string>::DroppedLine(dropped, "events") << '\n';
        for (const auto& event : events) out << sdk::firebase::AnalyticsSink::Describe(event) << '\n';
        return true;
    });
    runner.Add("adevents", "adevents", [recorder](const CommandLine& c, std::ostream& out) {
        if (c.Size() != 1) return false;
        PrintAndClear(recorder->events, out);
        return true;
    });
    runner.Add("adcalls", "adcalls", [recorder](const CommandLine& c, std::ostream& out) {
        if (c.Size() != 1) return false;
        // Without a manager nothing is printed and the mark stays where it was.
        if (AdsManager* ads = AdsManager::Instance->Get()) {
            std::size_t missed = 0;
            // Asks from the stored mark on. If the last adcalls stored 12 and the journal now
            // totals 15, this covers the three calls after the twelfth; `missed` reports those
            // among them that the journal no longer holds.
            const auto calls = ads->Journal().Since(recorder->callsPrinted, missed);
            if (missed > 0) out << engine::RecentList<std::string>::DroppedLine(missed, "calls") << '\n';
            for (const auto& call : calls) out << call << '\n';
            // Without moving the mark to the new total, the next adcalls would print the same
            // calls again.
            recorder->callsPrinted = ads->Journal().Total();
        }
        return true;
    });
    runner.Add("abort", "abort", [](const CommandLine& c, std::ostream& out) {
        if (c.Size() != 1) return false;
        // As a killed app: nothing is saved on the way out.
        out.flush();
        std::cout.flush();
        // Runs no destructors and no atexit handlers, which is what keeps an exit save from
        // happening. The process still reports status 0.
        std::_Exit(0);
    });
}

}  // namespace app
