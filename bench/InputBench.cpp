// Reading input at its worst: a text table with long lines of commas and quotes (the shapes
// that made the cell expression quadratic), and reading and shuffling a word list at the
// size limit made of the smallest families (the shape that made the insertion shuffle
// quadratic).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/services/Random.h"
#include "game/puzzle/FamilyOrder.h"
#include "game/puzzle/WordList.h"
#include "game/texts/CSVReader.h"

namespace {

void BM_ReadTableOfLongLines(benchmark::State& state) {
    const auto length = static_cast<std::size_t>(state.range(0));
    std::string table = "Code,EN,ES\n";
    for (int i = 0; i < 10; ++i) {
        std::string line = "row" + std::to_string(i) + ",";
        while (line.size() < length) line += i % 2 ? ",\"\"" : ",";
        table += line + "\n";
    }
    for (auto _ : state) benchmark::DoNotOptimize(CSVReader::Read(table));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * table.size()));
}
BENCHMARK(BM_ReadTableOfLongLines)->Arg(8 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

void BM_ReadAndShuffleTheLargestList(benchmark::State& state) {
    std::string list;
    while (list.size() + 8 + 3 <= puzzle::kLargestWordList) list += "CAT,DOG|";
    list += "EMU";
    for (auto _ : state) {
        engine::Random rng(1);
        benchmark::DoNotOptimize(
            puzzle::RandomizeFamilies(puzzle::ReadWordList(list, Texts::LanguageCode::EN), true, rng));
    }
}
BENCHMARK(BM_ReadAndShuffleTheLargestList)->Unit(benchmark::kMillisecond);

}  // namespace
