/*
 * Keeps the native methods in a two-level map and tracks the current platform in one pointer. A
 * new platform fills its map, then becomes current; its destructor puts back the one before it, so
 * nested platforms have to end in reverse order.
 */
#include "sdk/native/NativePlatform.h"

#include "engine/app/App.h"
#include "engine/services/Heartbeat.h"
#include "sdk/native/StallWatcher.h"

namespace sdk::native {

namespace {
NativePlatform* current = nullptr;
}

NativePlatform::NativePlatform(engine::App& app, NativeSettings settings)
    : NativePlatform(app, std::move(settings), engine::Heartbeat::MainLoop()) {}

NativePlatform::NativePlatform(engine::App& app, NativeSettings settings, engine::Heartbeat& heartbeat)
    : settings_(std::move(settings)), heartbeat_(heartbeat), bridge_(app), previous_(current) {
    // Written as a negation so that NaN also falls back to 5.
    if (!(settings_.anrSeconds > 0)) settings_.anrSeconds = 5;
    DefineWatch();
    DefineSharedPreferences();
    DefineAdSettings();
    current = this;
}

NativePlatform::~NativePlatform() {
    watcher_.reset();
    if (current == this) current = previous_;
}

NativePlatform* NativePlatform::Current() { return current; }

void NativePlatform::Define(const std::string& className, const std::string& method, NativeMethod body) {
    classes_[className][method] = std::move(body);
}

const NativeMethod* NativePlatform::Find(const std::string& className, const std::string& method) const {
    auto c = classes_.find(className);
    if (c == classes_.end()) return nullptr;
    auto m = c->second.find(method);
    // The pointer leads into the map, whose entries stay where they are when other methods are
    // defined.
    return m == c->second.end() ? nullptr : &m->second;
}

}  // namespace sdk::native
