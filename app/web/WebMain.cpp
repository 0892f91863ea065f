// The page's entry point: the game on the web backend. main() sets the app up and starts
// the browser's frame loop, then returns; the app lives as long as the page.
#include <emscripten.h>

#include <iostream>
#include <memory>

#include "app/PrintLog.h"
#include "app/SystemLanguage.h"
#include "app/web/WebTestState.h"
#include "engine/app/App.h"
#include "engine/backends/web/WebDevice.h"
#include "engine/backends/web/WebFrameLoop.h"
#include "engine/backends/web/WebPlatform.h"
#include "engine/backends/web/WebPreferenceStorage.h"
#include "engine/services/Log.h"
#include "scenes/GameScenes.h"
#include "scenes/Style.h"

namespace {
std::unique_ptr<engine::App> game;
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
    scenes::RegisterAll(*game, {});
    game->Scenes().LoadNow(scenes::FirstScene());

    engine::WebLoopConfig config;
    config.escapeCloses = {
        {"RatePrompt", "CloseButton"}, {"RateWindow", "RateNo"}, {"SettingsWindow", "CloseSettings"}};
    config.background = scenes::style::kBackground;
    loop = std::make_unique<engine::WebFrameLoop>(*game, std::move(config));
    loop->Start();
    return 0;
}
