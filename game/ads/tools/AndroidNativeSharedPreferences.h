#pragma once

#include <string>

namespace Vantorel::Utils {

// Texts in the platform's native key-value store, through the native class
// "AndroidSharedPreferencesBridge". Nothing in the game calls these.
class AndroidNativeSharedPreferences final {
public:
    // The stored text, or `defaultValue` when there is none or the native call failed.
    static std::string GetSharedPreference(const std::string& key, const std::string& defaultValue);
    static void SetSharedPreference(const std::string& key, const std::string& value);
};

}  // namespace Vantorel::Utils
