/*
 * Both overloads call the same native static method by name, with one argument or with three, and
 * keep nothing between calls. The native class is looked up again each time.
 */
#include "game/ads/tools/AdSettings.h"

#include "sdk/native/NativeClass.h"

namespace Vantorel::AudienceNetwork {

namespace {
constexpr const char* kSettingsClass = "AudienceNetworkAdSettings";
}

void AdSettings::SetDataProcessingOptions(const std::vector<std::string>& dataProcessingOptions) {
    sdk::native::NativeClass(kSettingsClass).CallStatic("setDataProcessingOptions", {dataProcessingOptions});
}

void AdSettings::SetDataProcessingOptions(const std::vector<std::string>& dataProcessingOptions, std::int32_t country,
                                          std::int32_t state) {
    // The arguments go over by position: options, country, state.
    sdk::native::NativeClass(kSettingsClass)
        .CallStatic("setDataProcessingOptions", {dataProcessingOptions, country, state});
}

}  // namespace Vantorel::AudienceNetwork
