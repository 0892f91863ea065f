/*
 * Runs the ads manager in a headless app stepped frame by frame, with a recording adapter where a
 * network's own would be. The constructor installs the adapter factory and a log listener before a
 * scene is loaded; Start then builds the managers on one object, and StartServing steps the app
 * until the manager reports an adapter. What the manager asks of the adapter lands in that
 * adapter's call list, and its log texts land in the fixture with their game times, where the
 * tests read both.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/backends/headless/HeadlessPlatform.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "game/ads/AdsManager.h"
#include "game/firebase/FirebaseManager.h"
#include "game/firebase/RemoteConfigManager.h"
#include "scenes/StandInClock.h"
#include "sdk/consent/Consent.h"
#include "sdk/firebase/RemoteConfig.h"

namespace adstest {

// An adapter whose answers the test sets and whose calls it reads, in order.
class ScriptedAdsSystem final : public engine::Behaviour, public Vantorel::IAdsSystem {
public:
    Vantorel::AdNetwork network = Vantorel::AdNetwork::ADMOB;
    bool sdkInitialized = false;
    bool shouldShowBanner = false;
    bool bannerShowing = false;
    float bannerHeight = 0.1f;
    bool willInterstitialBeShown = true;
    bool interstitialLoaded = true;
    bool rewardedLoaded = true;
    // Only commands are recorded. Queries leave no trace, so a test can compare the whole list
    // however often the manager polls.
    std::vector<std::string> calls;

    Vantorel::AdNetwork NetworkName() const override { return network; }
    // Leaves sdkInitialized alone: the SDK counts as ready only when a test says so.
    void Initialize() override { calls.push_back("Initialize"); }
    bool IsSDKInitialized() const override { return sdkInitialized; }
    bool ShouldShowBanner() const override { return shouldShowBanner; }
    bool IsBannerShowing() const override { return bannerShowing; }
    float GetBannerHeight() const override { return bannerHeight; }
    void ShowBanner(bool collapsible) override {
        calls.push_back(collapsible ? "ShowBanner(true)" : "ShowBanner(false)");
    }
    void HideBanner() override { calls.push_back("HideBanner"); }
    void DestroyBanner() override { calls.push_back("DestroyBanner"); }
    bool WillInterstitialBeShown() const override { return willInterstitialBeShown; }
    bool IsInterstitialAdLoaded() const override { return interstitialLoaded; }
    void ShowInterstitialAd() override { calls.push_back("ShowInterstitialAd"); }
    bool IsRewardedAdLoaded() const override { return rewardedLoaded; }
    void ShowRewarded() override { calls.push_back("ShowRewarded"); }
};

// A deterministic headless app with the persistent managers of the ads layer on one object,
// as the scene set-up places them, and a scripted adapter in place of the networks.
class AdsTest : public ::testing::Test {
protected:
    AdsTest() : app(Options(), std::make_unique<engine::HeadlessPlatform>()) {
        // The adapter joins the manager's own object, and the fixture keeps just a plain pointer
        // to it, in order of creation.
        Vantorel::AdsManager::adapterFactory = [this](Vantorel::AdsManager& manager, Vantorel::AdNetwork network) {
            auto* adapter = manager.GetObject().AddComponent<ScriptedAdsSystem>();
            adapter->network = network;
            adapters.push_back(adapter);
            return adapter;
        };
        Vantorel::AdsManager::OnLogSent->Subscribe(this, [this](const std::string& text, Vantorel::AdLogContext) {
            adLog.push_back(text);
            adLogTimes[text] = app.Time().now;
        });
        // A record without fields, so a test that sets none of its own runs on the manager's
        // defaults.
        SetAdSettings("{}");
    }
    // app is declared first and so destroyed last; without this, a line logged during its shutdown
    // would be pushed into lists that are already gone.
    ~AdsTest() override { Vantorel::AdsManager::OnLogSent->Unsubscribe(this); }

    // Static because the constructor needs it before any member exists. With the fixed frame
    // length, one second is 60 steps.
    static engine::AppOptions Options() {
        engine::AppOptions options;
        options.seed = 3;
        options.frameSeconds = 1.0 / 60.0;
        return options;
    }

    // The remote value "AdSettings" served once a fetch succeeds.
    static void SetAdSettings(const std::string& json) {
        sdk::firebase::RemoteConfig::SetServedValues({{Vantorel::AdsManager::REMOTE_CONFIG_JSON_NAME, json}});
    }

    // Builds the managers; `configure` sets the ads manager up as a scene would.
    void Start(const std::function<void(Vantorel::AdsManager&)>& configure = {}) {
        app.Scenes().Register("Ads", [this, configure](engine::Scene& scene) {
            engine::Object* root = scene.CreateRoot("Managers");
            root->AddComponent<scenes::StandInClock>();
            root->AddComponent<FirebaseManager>();
            root->AddComponent<RemoteConfigManager>();
            ads = root->AddComponent<Vantorel::AdsManager>();
            // Runs before the first step of the app, so start-up already sees these settings.
            if (configure) configure(*ads);
        });
        app.Scenes().LoadNow("Ads");
    }

    // Starts and runs until the adapter exists (or `seconds` pass).
    void StartServing(const std::function<void(Vantorel::AdsManager&)>& configure = {}, double seconds = 3) {
        Start(configure);
        RunUntil([this] { return ads->AdsSystem() != nullptr; }, seconds);
        // One more frame, for work the manager leaves until after the adapter's creation.
        app.Step();
    }

    // The condition is tested before each step, so one that already holds costs no frame. A
    // timeout returns quietly; the caller has to assert the outcome.
    void RunUntil(const std::function<bool()>& done, double seconds) {
        const double until = app.Time().now + seconds;
        while (!done() && app.Time().now < until) app.Step();
    }

    // Null until the factory has run, which is also the lasting state when start-up stops or ads
    // are disabled.
    ScriptedAdsSystem* Adapter() const { return adapters.empty() ? nullptr : adapters.back(); }
    std::vector<std::string> AdapterCalls() const { return Adapter() ? Adapter()->calls : std::vector<std::string>{}; }
    // Matches the whole text, not a part of it.
    bool Logged(const std::string& text) const { return adLogTimes.count(text) > 0; }

    engine::App app;
    Vantorel::AdsManager* ads = nullptr;
    std::vector<ScriptedAdsSystem*> adapters;
    std::vector<std::string> adLog;
    std::map<std::string, double> adLogTimes;  // the game time of each text's last raise
};

}  // namespace adstest
