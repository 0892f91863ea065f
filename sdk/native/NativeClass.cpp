/*
 * Binds a native class by name and forwards calls to it through the current NativePlatform.
 * Binding checks the class alone; a method is looked up afresh on each call.
 */
#include "sdk/native/NativeClass.h"

#include "engine/services/Log.h"
#include "sdk/native/NativePlatform.h"

namespace sdk::native {

NativeClass::NativeClass(std::string className) : name_(std::move(className)) {
    const NativePlatform* platform = NativePlatform::Current();
    bound_ = platform && platform->HasClass(name_);
    if (!bound_) engine::Log::Error("Native class " + name_ + " not found");
}

std::optional<std::string> NativeClass::CallStatic(const std::string& method, const NativeArgs& args) const {
    const NativePlatform* platform = NativePlatform::Current();
    // The platform is fetched again here, so a class bound earlier still yields none once no
    // platform is current.
    const NativeMethod* body = bound_ && platform ? platform->Find(name_, method) : nullptr;
    if (!body) {
        engine::Log::Error("Native call " + name_ + "." + method + " is not available");
        return std::nullopt;
    }
    return (*body)(args);
}

}  // namespace sdk::native
