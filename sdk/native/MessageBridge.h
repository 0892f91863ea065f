#pragma once

#include <string>

namespace engine {
class App;
}

namespace sdk::native {

// The bridge from native code back into the app's objects: a message names an object, a
// method and one text. It may be sent from any thread; it is delivered on the main thread at
// the next frame, to every MessageReceiver on the active object of that name that has the
// method. A message nobody takes is logged and dropped.
class MessageBridge {
public:
    explicit MessageBridge(engine::App& app) : app_(app) {}

    void Send(const std::string& objectName, const std::string& method, const std::string& text);
    // Delivers at once; main thread only.
    static void Deliver(engine::App& app, const std::string& objectName, const std::string& method,
                        const std::string& text);

private:
    engine::App& app_;
};

}  // namespace sdk::native
