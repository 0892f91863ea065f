// What the ads layer adds to a frame of the puzzle scene once ads are up: the whole game,
// headless, past its no-ads phase with a banner on screen and every format loaded, stepped
// one frame at a time; then the same frame with the ads layer's behaviours (the manager, the
// adapter, the stand-ins' clock, the ad screen and the banner space) switched off.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/app/App.h"
#include "engine/backends/headless/HeadlessPlatform.h"
#include "engine/core/Object.h"
#include "engine/services/Resources.h"
#include "game/ads/AdsManager.h"
#include "scenes/AdScreen.h"
#include "scenes/BannerSpace.h"
#include "scenes/GameScenes.h"
#include "scenes/StandInClock.h"
#include "sdk/adsim/AdSim.h"

namespace {

std::unique_ptr<engine::App> GameWithAdsUp() {
    engine::AppOptions options;
    options.seed = 7;
    options.assetsDir = engine::Resources::Find("", "");
    auto app = std::make_unique<engine::App>(options, std::make_unique<engine::HeadlessPlatform>());
    sdk::adsim::AdSim::Configure(sdk::adsim::Mode::Automatic, 1.0, false);
    scenes::RegisterAll(*app, {"silent", {"avoidNoAdsPhaseForTest=true"}});
    app->Scenes().LoadNow(scenes::FirstScene());
    // The splash, the launch screen, the network start-up and the banner 5 s after the puzzle.
    app->RunFor(15);
    return app;
}

void SwitchAdsOff(engine::App& app) {
    Vantorel::AdsManager* ads = Vantorel::AdsManager::Instance->Get();
    engine::Object& managers = ads->GetObject();
    for (engine::Behaviour* behaviour : managers.GetComponents<engine::Behaviour>())
        if (dynamic_cast<Vantorel::AdsManager*>(behaviour) || dynamic_cast<Vantorel::IAdsSystem*>(behaviour) ||
            dynamic_cast<scenes::StandInClock*>(behaviour))
            behaviour->SetEnabled(false);
    if (engine::Object* screen = managers.FindChild("AdScreen")) screen->SetActive(false);
    if (engine::Object* puzzle = app.Scenes().FindActive("WordSearch"))
        if (auto* space = puzzle->GetComponent<scenes::BannerSpace>()) space->SetEnabled(false);
}

void BM_PuzzleFrameWithAdsUp(benchmark::State& state) {
    auto app = GameWithAdsUp();
    const Vantorel::AdsManager* ads = Vantorel::AdsManager::Instance->Get();
    if (!ads || !ads->IsBannerShowing() || !ads->IsRewardedAdLoaded()) {
        state.SkipWithError("the ads did not come up");
        return;
    }
    for (auto _ : state) app->Step();
}
BENCHMARK(BM_PuzzleFrameWithAdsUp);

void BM_PuzzleFrameAdsOff(benchmark::State& state) {
    auto app = GameWithAdsUp();
    SwitchAdsOff(*app);
    app->Step();
    for (auto _ : state) app->Step();
}
BENCHMARK(BM_PuzzleFrameAdsOff);

}  // namespace
