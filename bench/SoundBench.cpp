// The cost of synthesising the game's sounds (about 8.4 s of 44100 Hz samples in all). Each
// is made when it is first played, in the frame that plays it: BM_FirstPlay is what that
// frame pays for each sound, BM_MakeClips all of them together.
#include <benchmark/benchmark.h>

#include <vector>

#include "scenes/Clips.h"

namespace {

std::vector<engine::ClipRef> All(const scenes::Clips& c) {
    return {c.click, c.open,        c.dragStart,    c.success,      c.failure,
            c.hint,  c.celebration, c.letterAppear, c.splashJingle, c.newBest};
}

void BM_MakeClips(benchmark::State& state) {
    std::size_t samples = 0;
    for (auto _ : state) {
        const scenes::Clips clips = scenes::Clips::Make();
        samples = 0;
        for (const engine::ClipRef& clip : All(clips)) samples += clip->Samples().size();
        benchmark::DoNotOptimize(samples);
    }
    state.counters["samples"] = static_cast<double>(samples);
}
BENCHMARK(BM_MakeClips)->Unit(benchmark::kMillisecond);

// The making of the set itself, which the start does: nothing is synthesised yet.
void BM_MakeClipsUnplayed(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(scenes::Clips::Make());
}
BENCHMARK(BM_MakeClipsUnplayed)->Unit(benchmark::kMicrosecond);

void BM_FirstPlay(benchmark::State& state) {
    const auto index = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        const scenes::Clips clips = scenes::Clips::Make();
        const engine::ClipRef clip = All(clips)[index];
        state.ResumeTiming();
        benchmark::DoNotOptimize(clip->Samples().data());
    }
    state.SetLabel(All(scenes::Clips::Get())[index]->name);
}
BENCHMARK(BM_FirstPlay)->DenseRange(0, 9)->Unit(benchmark::kMillisecond);

}  // namespace
