// Messages from native code reach the named object's receivers on the main thread, at the
// next frame, in the order each thread sent them.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/services/Log.h"
#include "sdk/native/MessageBridge.h"
#include "sdk/native/MessageReceiver.h"
#include "tests/engine/TestApp.h"

namespace {

// One delivered message, with whether it was delivered on the listener's main thread.
struct Heard {
    std::string method;
    std::string text;
    bool onMainThread;
};

class BridgeListener final : public engine::Behaviour, public sdk::native::MessageReceiver {
public:
    // Returning false tells the bridge that this receiver has no such method. A message named
    // Shout therefore leaves heard untouched and ends up in the log.
    bool ReceiveNativeMessage(const std::string& method, const std::string& text) override {
        if (method != "Hear") return false;
        heard.push_back({method, text, std::this_thread::get_id() == mainThread});
        return true;
    }
    // Taken when the component is constructed, so the scene has to be loaded on the same thread
    // that later steps the app.
    std::thread::id mainThread = std::this_thread::get_id();
    std::vector<Heard> heard;
};

class MessageBridgeThreadTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        Load([this](engine::Scene& scene) { listener = scene.CreateRoot("Watch")->AddComponent<BridgeListener>(); });
    }
    BridgeListener* listener = nullptr;
    sdk::native::MessageBridge bridge{app};
};

TEST_F(MessageBridgeThreadTest, MessagesFromManyThreadsArriveOnTheMainThreadInOrder) {
    constexpr int kThreads = 4, kEach = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([this, t] {
            // The text is the thread's number and its own counter, such as "2 17", so the order
            // can be checked for each sender afterwards.
            for (int i = 0; i < kEach; ++i) bridge.Send("Watch", "Hear", std::to_string(t) + " " + std::to_string(i));
        });
    // After the joins all 800 sends have returned, so the single Step below has to deliver every
    // one of them.
    for (auto& thread : threads) thread.join();
    EXPECT_TRUE(listener->heard.empty());  // nothing before the next frame
    app.Step();
    ASSERT_EQ(listener->heard.size(), static_cast<std::size_t>(kThreads * kEach));
    // The next counter expected from each thread. Messages of different threads may interleave
    // freely; only the order within one thread is checked.
    std::vector<int> next(kThreads, 0);
    for (const Heard& h : listener->heard) {
        ASSERT_TRUE(h.onMainThread);
        // For "2 17" this gives t = 2, and the 17 after the space must equal next[2], which then
        // becomes 18.
        const int t = std::stoi(h.text.substr(0, h.text.find(' ')));
        EXPECT_EQ(std::stoi(h.text.substr(h.text.find(' ') + 1)), next[t]++);
    }
}

// Two ways to fail: no object has the name, or the object is there but its receiver turns the
// method down. Each has its own log text.
TEST_F(MessageBridgeThreadTest, AMessageNobodyTakesIsLoggedAndDropped) {
    engine::LogCapture log;
    bridge.Send("Nobody", "Hear", "x");
    bridge.Send("Watch", "Shout", "x");
    app.Step();
    EXPECT_TRUE(listener->heard.empty());
    EXPECT_TRUE(log.Contains("Native message Hear for a missing object Nobody dropped"));
    EXPECT_TRUE(log.Contains("Native message Shout: no such method on Watch"));
}

}  // namespace
