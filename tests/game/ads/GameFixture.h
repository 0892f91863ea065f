/*
 * Runs the game's own scenes on a headless app that a test can close and launch again on the same
 * preference file. Launch replaces the previous app, sets up the ad simulator, subscribes to the
 * ads log and loads the first scene; the test then steps frames and answers requests through Sim.
 * The collected log is not cleared between launches, so Logged also finds earlier lines.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/backends/headless/HeadlessPlatform.h"
#include "game/ads/AdsManager.h"
#include "scenes/GameScenes.h"
#include "sdk/adsim/AdSim.h"

namespace adstest {

// The whole game on the headless backend, launched as many times as a test wants on one
// preference file, with the simulated networks answering by hand or by themselves.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        // Process id and random number keep test processes running side by side off each other's
        // file.
        prefs = std::filesystem::temp_directory_path() /
                ("ads-game-test-" + std::to_string(getpid()) + "-" + std::to_string(random()) + ".sqlite");
    }
    void TearDown() override {
        // The app goes first, so the file is no longer in use when it is removed.
        Close();
        std::filesystem::remove(prefs);
    }
    void Close() {
        if (app) app->Quit();
        app.reset();
    }
    void Launch(const std::vector<std::string>& adsConfig = {}, bool manual = false,
                const std::string& country = "US") {
        // The old app must be gone before the new one opens the same preference file and reads
        // what it stored.
        Close();
        engine::AppOptions options;
        options.seed = 7;
        options.assetsDir = SOPA_SOURCE_ASSETS_DIR;
        options.prefsFile = prefs.string();
        options.device.country = country;
        app = std::make_unique<engine::App>(options, std::make_unique<engine::HeadlessPlatform>());
        sdk::adsim::AdSim::Configure(manual ? sdk::adsim::Mode::Manual : sdk::adsim::Mode::Automatic, 1.0,
                                     closedByPlayer);
        Vantorel::AdsManager::OnLogSent->Subscribe(
            this, [this](const std::string& text, Vantorel::AdLogContext) { log.push_back(text); });
        scenes::RegisterAll(*app, {"silent", adsConfig});
        app->Scenes().LoadNow(scenes::FirstScene());
    }
    void RunUntil(const std::function<bool()>& done, double seconds) {
        const double until = app->Time().now + seconds;
        while (!done() && app->Time().now < until) app->Step();
    }
    // Looked up on each call, since every launch builds another manager.
    Vantorel::AdsManager* Ads() const { return Vantorel::AdsManager::Instance->Get(); }
    sdk::adsim::AdSim& Sim() { return sdk::adsim::AdSim::Get(); }
    bool HasPending(const std::string& format) {
        // An empty format asks for a pending initialisation instead of a load.
        for (const auto& r : Sim().Pending())
            if (format.empty() ? r.init : r.format == format) return true;
        return false;
    }
    bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }

    // Read during Launch, so a test has to set it before.
    bool closedByPlayer = false;  // as on the desktop
    std::filesystem::path prefs;
    std::unique_ptr<engine::App> app;
    std::vector<std::string> log;
};

}  // namespace adstest
