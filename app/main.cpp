/*
 * Reads the command line and ends early on an error, a help request or a version request, in that
 * order; otherwise it runs the game. A build with the desktop backend tries a window first unless
 * headless was asked for, and other builds go straight to the headless runner. That runner takes
 * its commands from a script or standard input once the first scene is loaded.
 */
#include <fstream>
#include <iostream>

#include "app/AdsCommands.h"
#include "app/AdsimCommands.h"
#include "app/GateCommands.h"
#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "app/PrintLog.h"
#include "app/PuzzleCommands.h"
#include "app/Version.h"
#include "app/WatchCommands.h"
#include "engine/backends/headless/HeadlessPlatform.h"
#include "engine/services/Log.h"
#include "engine/services/StartTrace.h"
#include "scenes/GameScenes.h"
#include "sdk/native/NativePlatform.h"

#ifdef SOPA_HAVE_SDL
#include "app/Desktop.h"
#endif

namespace {

int RunHeadless(app::Options& options) {
    app::PrintLog();
    engine::App game(options.app, std::make_unique<engine::HeadlessPlatform>());
    // Like the runner below, this is built on the game, so it is declared after it and destroyed
    // before it.
    sdk::native::NativePlatform native(game, {options.anrSeconds});
    app::ApplyAdsOptions(options.ads, game, false);
    scenes::RegisterAll(game, {options.review, options.ads.adsConfig, false, options.parentalGate});
    game.Scenes().LoadNow(scenes::FirstScene());
    app::HeadlessRunner runner(game, std::cout);
    app::AddPuzzleCommands(runner, game);
    app::AddAdsCommands(runner, game);
    app::AddWatchCommands(runner, game);
    app::AddAdsimCommands(runner, game);
    app::AddGateCommands(runner, game);
    if (options.script.empty()) {
        runner.Run(std::cin);
    } else {
        std::ifstream script(options.script);
        // The script is opened only now, so an unreadable one ends the run with code 1 after the
        // first scene has loaded.
        if (!script) {
            engine::Log::Error("Cannot read the script " + options.script);
            return 1;
        }
        runner.Run(script);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    engine::StartTrace::Mark("main");
    app::Options options = app::ParseOptions(argc, argv);
    if (!options.error.empty()) {
        std::cerr << "sopa: " << options.error << "\nTry sopa --help.\n";
        return 2;
    }
    if (options.help) {
        std::cout << app::HelpText();
        return 0;
    }
    if (options.version) {
        std::cout << "sopa " << app::Version() << '\n';
        return 0;
    }
#ifdef SOPA_HAVE_SDL
    if (!options.headless) {
        const int code = app::RunDesktop(options);
        // kNoWindow is the one desktop result that does not end the program: it falls through to
        // the headless run below.
        if (code != app::kNoWindow) return code;
    }
#else
    if (!options.headless) std::cerr << "sopa: built without the desktop backend; running headless\n";
#endif
    return RunHeadless(options);
}
