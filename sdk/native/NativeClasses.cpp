// The native classes the platform stand-in defines: what the app's native code would be.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <utility>

#include "engine/services/Log.h"
#include "engine/services/NumberText.h"
#include "sdk/WorkerThreads.h"
#include "sdk/native/NativePlatform.h"
#include "sdk/native/StallWatcher.h"

namespace sdk::native {

namespace {
// Gives null both when the index is past the end and when the argument is of another type, so
// callers need one check. The pointer leads into `args` and is valid only as long as they are.
const std::string* TextAt(const NativeArgs& args, std::size_t i) {
    return i < args.size() ? std::get_if<std::string>(&args[i]) : nullptr;
}

bool ActivityAt(const NativeArgs& args, std::size_t i) {
    return i < args.size() && std::holds_alternative<Activity>(args[i]);
}

std::string Seconds(double seconds) { return engine::NumberText(seconds); }
}  // namespace

void NativePlatform::DefineWatch() {
    const std::string name = "SystemControlVTL";
    Define(name, "create", [this](const NativeArgs&) {
        // A repeated "create" keeps the existing watcher, with its thread and limit.
        if (!watcher_) {
            // The report crosses to the main thread through the bridge, as the platform's
            // message bridge would carry it.
            MessageBridge* bridge = &bridge_;
            // Copied, since the report runs on the watcher thread and should not read the settings
            // from there. The bridge is reached by pointer: bridge_ is declared before watcher_,
            // so it is destroyed after it.
            const std::string receiver = settings_.watchReceiver;
            watcher_ = std::make_unique<StallWatcher>(
                heartbeat_, settings_.anrSeconds,
                [bridge, receiver](const std::string& info) { bridge->Send(receiver, "ANRDetected", info); });
        }
        return std::string();
    });
    Define(name, "start", [this](const NativeArgs&) {
        if constexpr (!kWorkerThreads) {
            // Nothing can watch the main thread from beside it in the page.
            static bool told = false;
            // The static flag limits this note to one per process, however often "start" is
            // called.
            if (!std::exchange(told, true)) engine::Log::Info("ANR watch: off in the page (no worker threads)");
            return std::string();
        }
        if (!watcher_) {
            bridge_.Send(settings_.watchReceiver, "DebugFromJava", "start before create: nothing to start");
            return std::string();
        }
        // Calling "start" again restarts the watch with a fresh measure.
        watcher_->Start();
        // Said in our own log at information level: through the bridge the game's watch would
        // log it as a warning at every start.
        engine::Log::Info("ANR watch: watching the main thread, limit " + Seconds(watcher_->LimitSeconds()) + " s");
        return std::string();
    });
    Define(name, "forceANR", [this](const NativeArgs&) {
        if constexpr (!kWorkerThreads) {
            engine::Log::Info("ANR watch: off in the page; the main thread is not blocked");
            return std::string();
        }
        // Blocks the calling (main) thread past the watcher's limit, as a hung frame would.
        const double seconds = settings_.anrSeconds + std::max(1.0, settings_.anrSeconds / 5);
        // The margin is a fifth of the limit but at least one second, leaving the watcher time to
        // notice: a limit of 5 sleeps 6 seconds, 20 sleeps 24 and 2 sleeps 3.
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        return std::string();
    });
}

void NativePlatform::DefineSharedPreferences() {
    const std::string name = "AndroidSharedPreferencesBridge";
    Define(name, "getString", [this](const NativeArgs& args) {
        const std::string* key = TextAt(args, 1);
        const std::string* fallback = TextAt(args, 2);
        // The pointers must be checked before use below. A malformed call returns empty text, not
        // the caller's default.
        if (!ActivityAt(args, 0) || !key || !fallback || args.size() != 3) {
            engine::Log::Error("getString takes the activity, a key and a default");
            return std::string();
        }
        auto it = sharedPreferences_.find(*key);
        // The default is for missing keys only; a key saved with empty text returns that empty
        // text. The values are held in memory and last as long as this platform object.
        return it == sharedPreferences_.end() ? *fallback : it->second;
    });
    Define(name, "saveString", [this](const NativeArgs& args) {
        const std::string* key = TextAt(args, 1);
        const std::string* value = TextAt(args, 2);
        // A malformed call stores nothing, so an earlier value of the key stays.
        if (!ActivityAt(args, 0) || !key || !value || args.size() != 3) {
            engine::Log::Error("saveString takes the activity, a key and a value");
            return std::string();
        }
        sharedPreferences_[*key] = *value;
        return std::string();
    });
}

void NativePlatform::DefineAdSettings() {
    Define("AudienceNetworkAdSettings", "setDataProcessingOptions", [this](const NativeArgs& args) {
        const auto* options = args.empty() ? nullptr : std::get_if<std::vector<std::string>>(&args[0]);
        // Two forms are accepted: the list alone, or the list with two integers. Two arguments, or
        // three with a text among the last two, are refused and leave the earlier settings
        // unchanged.
        const bool located = args.size() == 3 && std::holds_alternative<std::int32_t>(args[1]) &&
                             std::holds_alternative<std::int32_t>(args[2]);
        if (!options || (args.size() != 1 && !located)) {
            engine::Log::Error("setDataProcessingOptions takes a list of options, and a country and a state");
            return std::string();
        }
        dataProcessingOptions_ = *options;
        // The list-only form resets country and state to 0, so a location from an earlier call
        // does not linger beside the new options.
        dataProcessingCountry_ = located ? std::get<std::int32_t>(args[1]) : 0;
        dataProcessingState_ = located ? std::get<std::int32_t>(args[2]) : 0;
        return std::string();
    });
}

}  // namespace sdk::native
