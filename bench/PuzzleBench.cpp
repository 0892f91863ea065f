// The cost of a new board: placing 15 words on a 15x15 grid and filling the rest, next to a
// plain loop over a char32_t grid with std::mt19937 that follows the same rules (the floor
// to compare with), and a whole load of the puzzle scene with a 15x15 board (the managers'
// copies, the scene's objects, 225 cells from their template, the words, the lists and the
// first frame of its sequences).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/backends/headless/HeadlessPlatform.h"
#include "engine/services/Random.h"
#include "engine/services/Resources.h"
#include "engine/services/Utf8.h"
#include "game/puzzle/SoupGenerator.h"
#include "game/puzzle/WordPlacement.h"
#include "scenes/GameScenes.h"

namespace {

// A family of the English list's size and spread of lengths.
const std::vector<std::string> kFamily{"BEE",     "EAGLE",   "SCORPION", "TIGER",    "DOLPHIN", "HORSE",     "RABBIT",
                                       "PENGUIN", "GIRAFFE", "ZEBRA",    "MONKEY",   "OWL",     "SHARK",     "TURTLE",
                                       "CAMEL",   "LION",    "SPIDER",   "KANGAROO", "OCTOPUS", "BUTTERFLY", "MOUSE",
                                       "WHALE",   "FROG",    "PARROT",   "CROCODILE"};
const std::string kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr int kSide = 15;

// Placing and filling through the game's own functions, as SoupGenerator does it.
void BM_PlaceAndFill15x15(benchmark::State& state) {
    engine::Random rng(7);
    const std::u32string alphabet = engine::Utf8::Decode(kAlphabet);
    std::size_t next = 0;
    const puzzle::WordSupply supply{
        [&next](bool) { return kFamily[next++ % kFamily.size()]; },
        [] { return kFamily; },
    };
    puzzle::LetterGrid grid(kSide);
    std::size_t placed = 0;
    for (auto _ : state) {
        grid.Clear();
        const puzzle::PlacementOutcome outcome = puzzle::PutWordsInGrid(grid, supply, rng);
        const auto filled = puzzle::FillEmptyLetters(grid, alphabet, rng);
        placed += outcome.placed.size();
        benchmark::DoNotOptimize(filled.data());
        benchmark::ClobberMemory();
    }
    state.counters["words"] = benchmark::Counter(static_cast<double>(placed), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlaceAndFill15x15);

// The same rules written as a plain loop: 15 words (each once), 100 attempts a word and 100
// failures a board, directions SE, S, SW and W, shared letters allowed, a word skipped when it
// holds or is held in a placed word forwards or backwards, then the filler.
void BM_PlainLoopBaseline15x15(benchmark::State& state) {
    std::mt19937 generator(7);
    auto range = [&generator](int a, int b) { return std::uniform_int_distribution<int>(a, b - 1)(generator); };
    std::vector<std::u32string> family;
    std::vector<std::u32string> backwards;
    for (const std::string& word : kFamily) {
        family.push_back(engine::Utf8::Decode(word));
        backwards.emplace_back(family.back().rbegin(), family.back().rend());
    }
    auto nests = [&family, &backwards](std::size_t a, std::size_t b) {
        const std::u32string &p = family[b], &w = family[a], &wr = backwards[a];
        return p.find(w) != std::u32string::npos || p.find(wr) != std::u32string::npos ||
               w.find(p) != std::u32string::npos || wr.find(p) != std::u32string::npos;
    };
    std::vector<std::size_t> onBoard;
    const std::u32string alphabet = engine::Utf8::Decode(kAlphabet);
    constexpr int kSteps[4][2] = {{-1, 1}, {0, 1}, {1, 1}, {1, 0}};
    auto start = [&range](int step, int length) {
        return step == 1 ? range(0, kSide - length + 1) : step == 0 ? range(0, kSide) : range(length - 1, kSide);
    };
    std::array<char32_t, kSide * kSide> grid{};
    std::size_t next = 0, placed = 0;
    for (auto _ : state) {
        grid.fill(U'-');
        onBoard.clear();
        int wordsLeft = kSide, failuresLeft = 100;
        while (wordsLeft > 0 && failuresLeft > 0) {
            const std::size_t index = next++ % family.size();
            const std::u32string& word = family[index];
            if (std::any_of(onBoard.begin(), onBoard.end(), [&](std::size_t p) { return nests(index, p); })) {
                --failuresLeft;
                continue;
            }
            const int length = static_cast<int>(word.size());
            bool done = false;
            int d = range(0, 4);
            for (int attempt = 0; attempt < 100 && !done && length <= kSide; ++attempt) {
                const int dx = kSteps[d][0], dy = kSteps[d][1];
                const int x = start(dx, length), y = start(dy, length);
                bool fits = true;
                for (int k = 0; k < length && fits; ++k) {
                    const char32_t held = grid[static_cast<std::size_t>((x + k * dx) * kSide + y + k * dy)];
                    fits = held == U'-' || held == word[static_cast<std::size_t>(k)];
                }
                if (!fits) {
                    d = range(0, 4);
                    continue;
                }
                for (int k = 0; k < length; ++k)
                    grid[static_cast<std::size_t>((x + k * dx) * kSide + y + k * dy)] =
                        word[static_cast<std::size_t>(k)];
                done = true;
            }
            if (done) --wordsLeft, ++placed, onBoard.push_back(index);
            else --failuresLeft;
        }
        for (char32_t& cell : grid)
            if (cell == U'-') cell = alphabet[static_cast<std::size_t>(range(0, static_cast<int>(alphabet.size())))];
        benchmark::DoNotOptimize(grid.data());
        benchmark::ClobberMemory();
    }
    state.counters["words"] = benchmark::Counter(static_cast<double>(placed), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlainLoopBaseline15x15);

// A fresh load of "Word_Search" on a 15x15 board, up to the end of its first frame, when the
// board is built and its letters begin to come in. The splash has been shown already, as on
// every board after the first.
void BM_LoadWordSearch15x15(benchmark::State& state) {
    engine::AppOptions options;
    options.seed = 7;
    options.assetsDir = engine::Resources::Find("", "");
    options.device.systemLanguage = "English";
    engine::App app(options, std::make_unique<engine::HeadlessPlatform>());
    scenes::RegisterAll(app, {});
    SoupGenerator::displaySplash = false;
    SoupGenerator::levelDifficulty = SoupGenerator::LevelDifficulty::_15x15;
    // The first load starts the managers and reads the texts and the word list once.
    app.Scenes().LoadNow("Word_Search");
    app.Step();
    for (auto _ : state) {
        app.Scenes().LoadNow("Word_Search");
        app.Step();
        benchmark::DoNotOptimize(SoupGenerator::wordsToFind.Get());
    }
    state.counters["words"] = static_cast<double>(SoupGenerator::wordsToFind.Get());
}
BENCHMARK(BM_LoadWordSearch15x15)->Unit(benchmark::kMicrosecond);

}  // namespace
