// What the frame that first plays a sound pays for it on the desktop: one Play of a clip not
// made yet (the splash jingle, made afresh each time) through an audio device of SDL's dummy
// driver. The making itself is BM_FirstPlay in the main benchmarks.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/app/App.h"
#include "engine/audio/AudioSource.h"
#include "engine/backends/sdl/SdlPlatform.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "scenes/Clips.h"

namespace {

void BM_FirstPlayOnDevice(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto platform = std::make_unique<engine::SdlPlatform>(engine::FontFiles{}, true);
    engine::App app(engine::AppOptions{}, std::move(platform));
    app.Scenes().Register("Demo", [](engine::Scene& scene) { scene.CreateRoot("Speaker"); });
    app.Scenes().LoadNow("Demo");
    engine::Object* speaker = app.Scenes().FindActive("Speaker");
    for (auto _ : state) {
        state.PauseTiming();
        auto* source = speaker->AddComponent<engine::AudioSource>();
        source->clip = scenes::Clips::Make().splashJingle;
        state.ResumeTiming();
        source->Play();
        state.PauseTiming();
        source->Stop();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstPlayOnDevice)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
