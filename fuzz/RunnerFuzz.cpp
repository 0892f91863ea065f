// The runner on a live game: a fresh game per input (fixed seed, preferences in memory),
// every line of the input run as a command.
//
// Waits and steps past a budget are left out: they would only make a run slow. Commands
// named in SOPA_FUZZ_SKIP (blank-separated) are left out too, to fuzz around a known fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/PuzzleCommands.h"
#include "engine/app/App.h"
#include "engine/backends/headless/HeadlessPlatform.h"
#include "scenes/GameScenes.h"

namespace {

constexpr double kMostGameTime = 120;  // seconds of game time per input, at 60 frames a second
constexpr std::size_t kMostLines = 200;

const std::set<std::string>& Skipped() {
    static const std::set<std::string> names = [] {
        std::set<std::string> out;
        std::istringstream words(std::getenv("SOPA_FUZZ_SKIP") ? std::getenv("SOPA_FUZZ_SKIP") : "");
        for (std::string word; words >> word;) out.insert(word);
        return out;
    }();
    return names;
}

// False for a line left out; counts the game time a wait or step spends from `budget`.
bool WithinBudget(const std::string& line, double& budget) {
    const auto command = app::CommandLine::Parse(line);
    if (!command || command->Size() == 0) return true;
    const std::string& name = (*command)[0];
    if (Skipped().count(name)) return false;
    double value = 0;
    double cost = 0;
    if (name == "wait" && command->Size() >= 2 && command->Number(1, value)) cost = value;
    if (name == "step") cost = command->Size() >= 2 && command->Number(1, value) ? value / 60 : 1.0 / 60;
    if (!(cost <= budget)) return false;  // NaN too
    if (cost > 0) budget -= cost;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::AppOptions options;
    options.seed = 11;
    options.assetsDir = SOPA_SOURCE_ASSETS_DIR;
    options.device.systemLanguage = "English";
    engine::App game(options, std::make_unique<engine::HeadlessPlatform>());
    scenes::RegisterAll(game, {});
    game.Scenes().LoadNow(scenes::FirstScene());
    std::ostringstream out;
    app::HeadlessRunner runner(game, out);
    app::AddPuzzleCommands(runner, game);

    std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
    std::string line;
    double budget = kMostGameTime;
    for (std::size_t count = 0; count < kMostLines && std::getline(lines, line); ++count) {
        if (!WithinBudget(line, budget)) continue;
        if (!runner.RunLine(line)) break;
        out.str({});
    }
    return 0;
}
