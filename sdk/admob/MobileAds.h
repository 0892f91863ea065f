#pragma once

#include <functional>
#include <string>

#include "sdk/admob/AdTypes.h"

namespace sdk::admob {

// What initialization reports; the simulated network has no adapters to list.
struct InitializationStatus {};

// The SDK's global calls: configuration and initialization. The completion runs on a worker
// thread of the SDK, 0.2 s of game time after the call (automatic mode) or when answered.
class MobileAds {
public:
    static void SetiOSAppPauseOnBackground(bool pause);
    static void SetRequestConfiguration(const RequestConfiguration& configuration);
    static const RequestConfiguration& GetRequestConfiguration();
    // The tags a load of `request` carries under the global configuration, as the simulated
    // network's pending requests show them: child-directed, rating, under-age, collapsible,
    // then the request's further extras.
    static std::string RequestTags(const AdRequest& request);
    static void Initialize(std::function<void(const InitializationStatus&)> completion);
    static std::string PluginVersion() { return "9.2.0-sim"; }
};

}  // namespace sdk::admob
