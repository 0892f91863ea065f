// The page's entry point: the game on the web backend. main() sets the app up and starts
// the browser's frame loop, then returns; the app lives as long as the page.
#include <emscripten.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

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

// clang-format off
EM_JS(char*, JsAdsConfig, (), {
    return allocateUTF8(new URLSearchParams(window.location.search).getAll('ads-config').join('\n'));
});
// clang-format on

// The page's --ads-config: each ads-config=NAME=VALUE of its address, such as
// index.html?ads-config=familiesProfile=true.
std::vector<std::string> PageAdsConfig() {
    char* text = JsAdsConfig();
    std::vector<std::string> settings;
    std::istringstream lines(text ? text : "");
    std::free(text);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) settings.push_back(line);
    return settings;
}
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
    // keeps no analytics log. The player closes full-screen ads, as on the desktop.
    app::AdsOptions ads;
    ads.adsConfig = PageAdsConfig();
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
