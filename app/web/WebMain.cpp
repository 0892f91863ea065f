// The page's entry point: the game on the web backend. main() sets the app up and starts
// the browser's frame loop, then returns; the app lives as long as the page.
#include <emscripten.h>

#include <iostream>
#include <memory>

#include "app/AdsOptions.h"
#include "app/LocaleLanguage.h"
#include "app/PrintLog.h"
#include "app/web/WebTestState.h"
#include "engine/app/App.h"
#include "engine/backends/web/WebDevice.h"
#include "engine/backends/web/WebFrameLoop.h"
#include "engine/backends/web/WebPlatform.h"
#include "engine/backends/web/WebPreferenceStorage.h"
#include "engine/services/Log.h"
#include "scenes/GameScenes.h"
#include "scenes/ShellWindows.h"
#include "scenes/Style.h"
#include "sdk/adsim/AdSim.h"
#include "sdk/native/NativePlatform.h"

namespace {
std::unique_ptr<engine::App> game;
std::unique_ptr<sdk::native::NativePlatform> native;
std::unique_ptr<engine::WebFrameLoop> loop;
}  // namespace

extern "C" {
// The current board for the browser check (see app/web/WebTestState.h).
EMSCRIPTEN_KEEPALIVE const char* sopa_test_state() {
    static std::string json;
    json = game ? app::WebTestState(*game, static_cast<float>(emscripten_get_device_pixel_ratio())) : "{}";
    return json.c_str();
}
}

int main() {
    app::PrintLog();
    engine::AppOptions options;
    options.assetsDir = "/assets";  // packed beside the page (sopa.data)
    options.prefsStorage = [] { return std::make_unique<engine::WebPreferenceStorage>(); };
    const std::string language = engine::ReadWebDevice(options.device);
    options.device.systemLanguage = app::LanguageNameOfLocale(language);
    engine::Log::Info("Page " + std::to_string(options.device.screenWidth) + "x" +
                      std::to_string(options.device.screenHeight) + " pixels, language " + language);

    game = std::make_unique<engine::App>(options, std::make_unique<engine::WebPlatform>());
    // The stand-in services as the desktop has them, but no file of their own: the page
    // keeps no analytics log. The player closes full-screen ads, as on the desktop. The
    // address may change the ads manager's settings as --ads-config does on the desktop:
    // index.html?ads-config=avoidNoAdsPhaseForTest%3Dtrue
    app::AdsOptions ads;
    for (const auto& [name, value] : engine::ReadPageQuery())
        if (name == "ads-config") ads.adsConfig.push_back(value);
    app::ApplyAdsOptions(ads, *game, false);
    sdk::adsim::AdSim::Configure(sdk::adsim::Mode::Automatic, ads.adFill, true);
    native = std::make_unique<sdk::native::NativePlatform>(*game, sdk::native::NativeSettings{});
    scenes::RegisterAll(*game, {"silent", ads.adsConfig, true});
    game->Scenes().LoadNow(scenes::FirstScene());

    engine::WebLoopConfig config;
    config.escapeCloses = scenes::WindowCloseButtons();
    config.background = scenes::style::kBackground;
    loop = std::make_unique<engine::WebFrameLoop>(*game, std::move(config));
    loop->Start();
    return 0;
}
