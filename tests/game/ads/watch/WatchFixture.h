#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/app/App.h"
#include "engine/backends/headless/HeadlessPlatform.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/services/Heartbeat.h"
#include "game/ads/watch/SystemControlVTL.h"
#include "sdk/native/NativePlatform.h"
#include "sdk/native/StallWatcher.h"
#include "tests/engine/TestApp.h"

namespace watchtest {

// Runs of the app on one preference file, each with the native side and a watch on the
// object "Managers", as the manager's object carries it.
class WatchFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        prefsFile = (std::filesystem::temp_directory_path() /
                     ("watch-test-" + std::to_string(random()) + "-" + std::to_string(random()) + ".sqlite"))
                        .string();
    }
    void TearDown() override {
        native.reset();
        app.reset();
        std::filesystem::remove(prefsFile);
    }

    // A new run: the previous one ends first (as a quit does, saving the store).
    Vantorel::SystemControlVTL& StartRun(double anrSeconds = 5) {
        native.reset();
        if (app) app->Quit();
        app.reset();
        engine::AppOptions options = enginetest::TestOptions();
        options.prefsFile = prefsFile;
        app = std::make_unique<engine::App>(options, std::make_unique<engine::HeadlessPlatform>());
        native =
            std::make_unique<sdk::native::NativePlatform>(*app, sdk::native::NativeSettings{anrSeconds, "Managers"});
        app->Scenes().Register("Test", [this](engine::Scene& scene) { managers = scene.CreateRoot("Managers"); });
        app->Scenes().LoadNow("Test");
        watch = managers->AddComponent<Vantorel::SystemControlVTL>();
        return *watch;
    }

    std::string prefsFile;
    std::unique_ptr<engine::App> app;
    std::unique_ptr<sdk::native::NativePlatform> native;
    engine::Object* managers = nullptr;
    Vantorel::SystemControlVTL* watch = nullptr;
};

}  // namespace watchtest
