/*
 * Reads and writes texts through static calls on one native bridge class, passing the activity
 * first and the key second. Nothing is cached here, so each call goes to the native side.
 */
#include "game/ads/tools/AndroidNativeSharedPreferences.h"

#include "sdk/native/NativeClass.h"

namespace Vantorel::Utils {

namespace {
constexpr const char* kBridgeClass = "AndroidSharedPreferencesBridge";
}

std::string AndroidNativeSharedPreferences::GetSharedPreference(const std::string& key,
                                                                const std::string& defaultValue) {
    // The default is passed along as an argument and used again when the call brings back no
    // value.
    return sdk::native::NativeClass(kBridgeClass)
        .CallStatic("getString", {sdk::native::Activity{}, key, defaultValue})
        .value_or(defaultValue);
}

void AndroidNativeSharedPreferences::SetSharedPreference(const std::string& key, const std::string& value) {
    sdk::native::NativeClass(kBridgeClass).CallStatic("saveString", {sdk::native::Activity{}, key, value});
}

}  // namespace Vantorel::Utils
