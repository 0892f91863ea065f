// The native "SystemControlVTL": created and started by name, it watches the app's main loop
// on its own thread and reports through the message bridge on the main thread.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/services/Heartbeat.h"
#include "sdk/native/MessageReceiver.h"
#include "sdk/native/NativeClass.h"
#include "sdk/native/NativePlatform.h"
#include "sdk/native/StallWatcher.h"
#include "tests/engine/TestApp.h"

namespace {

class Receiver final : public engine::Behaviour, public sdk::native::MessageReceiver {
public:
    bool ReceiveNativeMessage(const std::string& method, const std::string& text) override {
        heard.push_back(method + ": " + text);
        return true;
    }
    std::vector<std::string> heard;
};

class NativeWatchThreadTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        Load([this](engine::Scene& scene) { receiver = scene.CreateRoot("Watch")->AddComponent<Receiver>(); });
    }
    engine::Heartbeat heartbeat;  // beaten by the test, so other apps' frames do not count
    sdk::native::NativePlatform native{app, {0.2, "Watch"}, heartbeat};
    Receiver* receiver = nullptr;
};

TEST_F(NativeWatchThreadTest, ForceANRIsReportedToTheReceiverOnceTheMainThreadRunsAgain) {
    sdk::native::NativeClass watch("SystemControlVTL");
    watch.CallStatic("create");
    watch.CallStatic("start");
    ASSERT_NE(native.Watcher(), nullptr);
    EXPECT_TRUE(native.Watcher()->Running());
    watch.CallStatic("forceANR");  // blocks this thread past the limit
    EXPECT_TRUE(receiver->heard.empty());
    app.Step();
    heartbeat.Beat();
    // The watcher's start is not sent to the game (its watch would log it as a warning).
    ASSERT_EQ(receiver->heard.size(), 1u);
    EXPECT_EQ(receiver->heard[0].rfind("ANRDetected: main thread blocked for ", 0), 0u) << receiver->heard[0];
}

TEST_F(NativeWatchThreadTest, StartBeforeCreateOnlyTellsWhy) {
    sdk::native::NativeClass("SystemControlVTL").CallStatic("start");
    app.Step();
    EXPECT_EQ(native.Watcher(), nullptr);
    EXPECT_EQ(receiver->heard, std::vector<std::string>{"DebugFromJava: start before create: nothing to start"});
}

}  // namespace
