#include "sdk/native/MessageBridge.h"

#include "engine/app/App.h"
#include "engine/core/Object.h"
#include "engine/services/Log.h"
#include "sdk/native/MessageReceiver.h"

namespace sdk::native {

void MessageBridge::Send(const std::string& objectName, const std::string& method, const std::string& text) {
    // Only the queue is touched here: the lookup and the call happen on the main thread.
    // The job holds the app, not the bridge: the app runs its queue and outlives it.
    engine::App& app = app_;
    app.MainThread().Post([&app, objectName, method, text] { Deliver(app, objectName, method, text); });
}

void MessageBridge::Deliver(engine::App& app, const std::string& objectName, const std::string& method,
                            const std::string& text) {
    engine::Object* object = app.Scenes().FindActive(objectName);
    if (!object) {
        engine::Log::Warning("Native message " + method + " for a missing object " + objectName + " dropped");
        return;
    }
    bool taken = false;
    for (MessageReceiver* receiver : object->GetComponents<MessageReceiver>())
        taken = receiver->ReceiveNativeMessage(method, text) || taken;
    if (!taken) engine::Log::Warning("Native message " + method + ": no such method on " + objectName);
}

}  // namespace sdk::native
