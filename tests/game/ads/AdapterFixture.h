#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/ads/AdsManager.h"
#include "sdk/adsim/AdSim.h"
#include "sdk/sim/Timeline.h"
#include "tests/engine/TestApp.h"

namespace adstest {

// Ticks the stand-ins' timeline once a frame, before the adapter's own frame step.
class TimelineTicker final : public engine::Behaviour {
public:
    sdk::sim::Timeline* timeline = nullptr;

protected:
    void OnFrame() override {
        if (timeline) timeline->Tick();
    }
};

// A headless app with an ads manager (its own start-up switched off) and one adapter beside
// it, every format in use, the stand-ins' timeline, and the simulated networks answering only
// when the test says so (or by themselves with `automatic`).
template <class Adapter>
class AdapterTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        timeline = std::make_unique<sdk::sim::Timeline>(
            app.MainThread(), [this] { return app.Time().now; }, 7);
        sdk::sim::Timeline::Install(timeline.get());
        sdk::adsim::AdSim::Configure(automatic ? sdk::adsim::Mode::Automatic : sdk::adsim::Mode::Manual, 1.0, false);
        Load([this](engine::Scene& scene) {
            engine::Object* root = scene.CreateRoot("Ads");
            root->AddComponent<TimelineTicker>()->timeline = timeline.get();
            manager = root->AddComponent<Vantorel::AdsManager>();
            manager->m_useBanner = manager->m_useInterstitial = manager->m_useRewarded = true;
            manager->m_useRewardedInterstitial = manager->m_useAppOpenAd = true;
            manager->m_testAds = true;
            adapter = root->AddComponent<Adapter>();
        });
        // The adapter is driven by the test, not by the manager's start-up.
        manager->SetEnabled(false);
        Adapter::OnLogSent->Subscribe(this, [this](const std::string& text, Vantorel::AdLogContext context) {
            log.push_back(Vantorel::ToString(context) + " " + text);
        });
    }
    void TearDown() override { sdk::sim::Timeline::Install(nullptr); }

    sdk::adsim::AdSim& Sim() { return sdk::adsim::AdSim::Get(); }
    // Frames of the default length until `seconds` of game time have passed.
    void Run(double seconds) { app.RunFor(seconds); }
    // The pending requests as "init NETWORK" / "load FORMAT".
    std::vector<std::string> Pending() {
        std::vector<std::string> lines;
        for (const auto& r : Sim().Pending()) lines.push_back(r.init ? "init " + r.network : "load " + r.format);
        return lines;
    }
    bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
    int Count(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }
    // The log since the last call.
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

    bool automatic = false;
    std::unique_ptr<sdk::sim::Timeline> timeline;
    Vantorel::AdsManager* manager = nullptr;
    Adapter* adapter = nullptr;
    std::vector<std::string> log;
};

}  // namespace adstest
