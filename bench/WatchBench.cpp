// What the stall watch costs the main loop: one heartbeat (the only thing the frame does
// for it), and a frame of the real game's puzzle scene with and without the watcher thread
// running beside it.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/app/App.h"
#include "engine/backends/headless/HeadlessPlatform.h"
#include "engine/services/Heartbeat.h"
#include "scenes/GameScenes.h"
#include "sdk/native/NativePlatform.h"
#include "sdk/native/StallWatcher.h"

namespace {

void BM_HeartbeatBeat(benchmark::State& state) {
    engine::Heartbeat heartbeat;
    for (auto _ : state) heartbeat.Beat();
    benchmark::DoNotOptimize(heartbeat.Beats());
}
BENCHMARK(BM_HeartbeatBeat);

// A frame of the puzzle; with the argument 1 the watcher thread watches the loop.
void BM_PuzzleFrameWatched(benchmark::State& state) {
    engine::AppOptions options;
    options.seed = 1;
    engine::App app(options, std::make_unique<engine::HeadlessPlatform>());
    sdk::native::NativePlatform native(app, {5, "Managers"});
    const bool watched = state.range(0) == 1;
    scenes::GameConfig config;
    if (!watched) config.adsConfig = {"detectANR=false"};
    scenes::RegisterAll(app, config);
    app.Scenes().LoadNow(scenes::FirstScene());
    app.RunFor(5);  // past the splash, a board on screen
    if (watched != (native.Watcher() && native.Watcher()->Running())) state.SkipWithError("watcher not as asked");
    for (auto _ : state) app.Step();
}
BENCHMARK(BM_PuzzleFrameWatched)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
