/*
 * Runs the windowed game from opening the window to the end of its frame loop. The window comes
 * first, so that a failure returns kNoWindow before an App exists. Its size and the environment
 * then complete the device data in the options, from which the App is made, so whatever the App
 * should see must be written before that. Scenes are registered and the first one loaded before
 * the renderer and the loop take over.
 */
#include "app/Desktop.h"

#include <cstdlib>
#include <iostream>

#include "app/DesktopBoardReport.h"
#include "app/LocaleLanguage.h"
#include "app/PrintLog.h"
#include "app/WatchCommands.h"
#include "engine/backends/sdl/FontFinder.h"
#include "engine/backends/sdl/SdlFrameLoop.h"
#include "engine/backends/sdl/SdlPlatform.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "engine/services/Log.h"
#include "engine/services/StartTrace.h"
#include "engine/services/Utf8.h"
#include "scenes/GameScenes.h"
#include "scenes/ShellWindows.h"
#include "scenes/Style.h"
#include "sdk/attribution/Attribution.h"
#include "sdk/native/NativePlatform.h"

namespace app {

namespace {
// Every letter beyond A-Z that a board or a label of the eleven languages may show.
constexpr const char* kLettersToCover =
    "ÀÂÇÉÈÊËÎÏÔŒÙÛÜŸÁÃÍÓÕÚÑÄÖßĄĆĘŁŃŚŹŻıĞİŞàâçéèêëîïôœùûüÿáãíóõúñäöąćęłńśźżğş"
    "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯҐЄІЇабвгдеёжзийклмнопрстуфхцчшщъыьэюяґєії";

// Only warns: the start goes on with the font as it is. Without a font there is nothing to
// compare, so it returns quietly.
void CheckFontCoverage(engine::FontLibrary& fonts) {
    if (!fonts.HasFont()) return;
    const std::u32string missing = fonts.Missing(engine::Utf8::Decode(kLettersToCover));
    if (!missing.empty())
        engine::Log::Warning("The font " + fonts.Files().regular + " has no letters for " +
                             engine::Utf8::Encode(missing) +
                             "; pass --font with a font that covers Latin and Cyrillic");
}

// Replaces the screen size and safe area that option parsing set: on the desktop the window's real
// pixels count, and the whole window is safe.
void ReadDevice(engine::DeviceInfo& device, const engine::SdlWindow& window, bool systemLanguageGiven) {
    window.PixelSize(device.screenWidth, device.screenHeight);
    device.safeArea = {0, 0, static_cast<float>(device.screenWidth), static_cast<float>(device.screenHeight)};
    device.dpi = window.Dpi(device.dpi);
    // The command line's --system-language wins over the environment's.
    if (!systemLanguageGiven) device.systemLanguage = SystemLanguage();
}
}  // namespace

int RunDesktop(Options& options) {
    engine::WindowSettings settings;
    settings.title = "Sopa";
    settings.width = options.windowWidth;
    settings.height = options.windowHeight;
    // Width over height, so a reference of 1080 by 1920 would give 0.5625.
    settings.aspect = options.app.referenceResolution.x / options.app.referenceResolution.y;
    settings.fullscreen = options.fullscreen;
    std::string error;
    auto window = engine::SdlWindow::Open(settings, error);
    if (!window) {
        std::cerr << "sopa: " << error << "; starting the headless runner instead (type commands, see --help)\n";
        return kNoWindow;
    }
    engine::StartTrace::Mark("window");
    PrintLog();
    ReadDevice(options.app.device, *window, options.systemLanguageGiven);
    engine::Log::Info("Window " + std::to_string(options.app.device.screenWidth) + "x" +
                      std::to_string(options.app.device.screenHeight) + " pixels, drawn with " +
                      window->RendererName());

    auto platform =
        std::make_unique<engine::SdlPlatform>(engine::FontFinder::Find(options.font, options.app.assetsDir));
    // The pointer is moved into the App below, so this reference is how the later code still
    // reaches the SDL fonts and audio.
    engine::SdlPlatform& sdl = *platform;
    // The first sounds (the splash's) are made once the first frame is up, not before it.
    sdl.Audio().HoldMaking(true);
    CheckFontCoverage(sdl.Fonts());

    // Must come before the App is made from these options. When the environment names no
    // territory, the country becomes empty instead of keeping the default.
    if (!options.countryGiven) options.app.device.country = TerritoryFrom(std::getenv).value_or("");
    engine::StartTrace::Mark("fonts");
    engine::App game(options.app, std::move(platform));
    engine::StartTrace::Mark("app");
    ApplyAdsOptions(options.ads, game, true);
    sdk::native::NativePlatform native(game, {options.anrSeconds});
    sdk::attribution::Attribution::SetJsonLinesFile(RevenueLogPath(options.ads.analyticsLog));
    scenes::RegisterAll(game, {options.review, options.ads.adsConfig, true, options.parentalGate});
    game.Scenes().LoadNow(scenes::FirstScene());
    engine::StartTrace::Mark("scene");

    engine::SdlRenderer renderer(window->Renderer(), sdl.Fonts());
    engine::FrameLoopConfig config;
    config.escapeCloses = scenes::WindowCloseButtons();
    config.background = scenes::style::kBackground;
    config.timeScale = options.timeScale;
    // Lifts the hold placed on the audio above, once the loop reports its first frame.
    config.firstFrameShown = [&sdl] { sdl.Audio().HoldMaking(false); };
    // Declared outside the branch because the afterFrame callback refers to it and is used for as
    // long as the loop runs.
    std::unique_ptr<DesktopBoardReport> report;
    if (options.reportBoard) {
        report = std::make_unique<DesktopBoardReport>([&window](engine::Vec2 pixel) {
            float rx = 1, ry = 1;
            // Asked anew for each point, so a changed ratio is followed. With a ratio of 2, pixel
            // 400,600 becomes window point 200,300.
            window->PixelRatio(rx, ry);
            return engine::Vec2{pixel.x / rx, pixel.y / ry};
        });
        config.afterFrame = [&report, &game](const engine::DrawList&) { report->AfterFrame(game); };
    }
    engine::SdlFrameLoop loop(game, *window, renderer, std::move(config));
    loop.Run();
    return 0;
}

}  // namespace app
