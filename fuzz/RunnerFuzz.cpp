// The runner on a live game with its ads up: a fresh game per input (fixed seed, preferences
// in memory, the native watcher running), every line of the input run as a command, the ads
// commands included.
//
// A first line "options NAME VALUE ..." sets the ads layer's options as the command line
// would (--ads-sim manual, --consent-refresh 7, ...; those naming files are left out) and
// --anr-seconds, the watcher's limit. Waits and steps past a budget of game time, and stalls
// past a budget of real time, are left out: they would only make a run slow; so is abort,
// which ends the process. Commands named in SOPA_FUZZ_SKIP (blank-separated) are left out
// too, to fuzz around a known fault.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "app/AdsCommands.h"
#include "app/AdsOptions.h"
#include "app/AdsimCommands.h"
#include "app/CommandLine.h"
#include "app/GateCommands.h"
#include "app/HeadlessRunner.h"
#include "app/PuzzleCommands.h"
#include "app/WatchCommands.h"
#include "engine/app/App.h"
#include "engine/backends/headless/HeadlessPlatform.h"
#include "scenes/GameScenes.h"
#include "sdk/native/NativePlatform.h"

namespace {

constexpr double kMostGameTime = 120;  // seconds of game time per input, at 60 frames a second
constexpr double kMostStall = 0.3;     // real seconds of stalls per input
constexpr std::size_t kMostLines = 200;

struct Budget {
    double gameSeconds = kMostGameTime;
    double stallSeconds = kMostStall;
};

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
bool WithinBudget(const std::string& line, Budget& budget) {
    const auto command = app::CommandLine::Parse(line);
    if (!command || command->Size() == 0) return true;
    const std::string& name = (*command)[0];
    if (Skipped().count(name) || name == "abort") return false;
    double value = 0;
    double cost = 0;
    if (name == "wait" && command->Size() >= 2 && command->Number(1, value)) cost = value;
    if (name == "step") cost = command->Size() >= 2 && command->Number(1, value) ? value / 60 : 1.0 / 60;
    double& from = name == "stall" ? budget.stallSeconds : budget.gameSeconds;
    if (name == "stall" && command->Size() >= 2 && command->Number(1, value)) cost = value;
    if (!(cost <= from)) return false;  // NaN too
    if (cost > 0) from -= cost;
    return true;
}

// The options of a first line "options NAME VALUE ...", as the command line would set them.
void ReadOptions(const std::string& line, app::AdsOptions& ads, sdk::native::NativeSettings& native) {
    const auto command = app::CommandLine::Parse(line);
    if (!command || command->Size() == 0 || (*command)[0] != "options") return;
    for (std::size_t i = 1; i + 1 < command->Size(); i += 2) {
        const std::string& name = (*command)[i];
        const std::string& value = (*command)[i + 1];
        double seconds = 0;
        if (name == "--anr-seconds" && command->Number(i + 1, seconds) && std::isfinite(seconds))
            native.anrSeconds = std::clamp(seconds, 0.05, 5.0);
        else if (app::IsAdsOption(name) && name != "--remote-config" && name != "--analytics-log")
            app::ParseAdsOption(ads, name, value);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::AppOptions options;
    options.seed = 11;
    options.assetsDir = SOPA_SOURCE_ASSETS_DIR;
    options.device.systemLanguage = "English";
    const std::string input(reinterpret_cast<const char*>(data), size);
    app::AdsOptions ads;
    sdk::native::NativeSettings nativeSettings;
    ReadOptions(input.substr(0, input.find('\n')), ads, nativeSettings);

    engine::App game(options, std::make_unique<engine::HeadlessPlatform>());
    sdk::native::NativePlatform native(game, nativeSettings);
    app::ApplyAdsOptions(ads, game, false);
    scenes::RegisterAll(game, {"silent", ads.adsConfig});
    game.Scenes().LoadNow(scenes::FirstScene());
    std::ostringstream out;
    app::HeadlessRunner runner(game, out);
    app::AddPuzzleCommands(runner, game);
    app::AddAdsCommands(runner, game);
    app::AddWatchCommands(runner, game);
    app::AddAdsimCommands(runner, game);
    app::AddGateCommands(runner, game);

    std::istringstream lines(input);
    std::string line;
    Budget budget;
    for (std::size_t count = 0; count < kMostLines && std::getline(lines, line); ++count) {
        if (!WithinBudget(line, budget)) continue;
        if (!runner.RunLine(line)) break;
        out.str({});
    }
    return 0;
}
