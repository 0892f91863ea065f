// The cost of synthesising every sound of the game (about 8.4 s of 44100 Hz samples), which
// happens once, before the first scene shows.
#include <benchmark/benchmark.h>

#include "scenes/Clips.h"

namespace {

void BM_MakeClips(benchmark::State& state) {
    std::size_t samples = 0;
    for (auto _ : state) {
        const scenes::Clips clips = scenes::Clips::Make();
        samples = clips.click->samples.size() + clips.open->samples.size() + clips.dragStart->samples.size() +
                  clips.success->samples.size() + clips.failure->samples.size() + clips.hint->samples.size() +
                  clips.celebration->samples.size() + clips.letterAppear->samples.size() +
                  clips.splashJingle->samples.size() + clips.newBest->samples.size();
        benchmark::DoNotOptimize(samples);
    }
    state.counters["samples"] = static_cast<double>(samples);
}
BENCHMARK(BM_MakeClips)->Unit(benchmark::kMillisecond);

}  // namespace
