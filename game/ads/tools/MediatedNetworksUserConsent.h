#pragma once

namespace Vantorel {

// The hook for passing consent on to mediated networks, called while the AdMob SDK is set
// up. No mediated network needs it: it does nothing.
class MediatedNetworksUserConsent final {
public:
    static void SetConsent() {}
};

}  // namespace Vantorel
