#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sdk/native/MessageBridge.h"
#include "sdk/native/NativeArgs.h"

namespace engine {
class App;
class Heartbeat;
}  // namespace engine

namespace sdk::native {

class StallWatcher;

// How the native side is set up for a run.
struct NativeSettings {
    double anrSeconds = 5;                   // the watcher's limit of real time without a frame
    std::string watchReceiver = "Managers";  // the object carrying the watch, which hears its reports
};

// The stand-in for the platform's native side: classes reached by name with class-level
// calls, and the message bridge back into the app. It defines the native classes the game
// binds: "SystemControlVTL" (the stall watcher: "create", "start", "forceANR"),
// "AndroidSharedPreferencesBridge" ("getString", "saveString") and
// "AudienceNetworkAdSettings" ("setDataProcessingOptions"). One is current at a time, made
// by the program (or a test) after its app.
class NativePlatform {
public:
    NativePlatform(engine::App& app, NativeSettings settings);
    NativePlatform(engine::App& app, NativeSettings settings, engine::Heartbeat& heartbeat);
    ~NativePlatform();
    NativePlatform(const NativePlatform&) = delete;
    NativePlatform& operator=(const NativePlatform&) = delete;

    // The current one, or none.
    static NativePlatform* Current();

    void Define(const std::string& className, const std::string& method, NativeMethod body);
    // The method, or none when the class or the method is not there.
    const NativeMethod* Find(const std::string& className, const std::string& method) const;
    bool HasClass(const std::string& className) const { return classes_.count(className) > 0; }

    MessageBridge& Bridge() { return bridge_; }
    const NativeSettings& Settings() const { return settings_; }
    // The stall watcher once "create" ran, else none.
    StallWatcher* Watcher() { return watcher_.get(); }

    // What the native settings class received from the last "setDataProcessingOptions".
    const std::vector<std::string>& DataProcessingOptions() const { return dataProcessingOptions_; }
    int DataProcessingCountry() const { return dataProcessingCountry_; }
    int DataProcessingState() const { return dataProcessingState_; }

private:
    void DefineWatch();
    void DefineSharedPreferences();
    void DefineAdSettings();

    NativeSettings settings_;
    engine::Heartbeat& heartbeat_;
    MessageBridge bridge_;
    std::map<std::string, std::map<std::string, NativeMethod>> classes_;
    std::unique_ptr<StallWatcher> watcher_;
    std::map<std::string, std::string> sharedPreferences_;
    std::vector<std::string> dataProcessingOptions_;
    int dataProcessingCountry_ = 0;
    int dataProcessingState_ = 0;
    NativePlatform* previous_ = nullptr;
};

}  // namespace sdk::native
