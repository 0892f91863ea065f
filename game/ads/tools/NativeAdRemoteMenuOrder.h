#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

namespace Vantorel {

class NativeAdDisplay;

// Moves the native-ad menu element to the position the remote record asks for (its
// NativeAdOrder, or m_menuOrder when that is negative) once the native ad is initialized.
// A position past the last sibling puts the element last; a negative one leaves the scene's
// order.
class NativeAdRemoteMenuOrder final : public engine::Behaviour {
public:
    engine::Ref<NativeAdDisplay> m_nativeAdDisplay;
    engine::Ref<engine::Object> m_nativeAdMenuElementGO;
    std::int32_t m_menuOrder = -1;

    void OnNativeAdInitialized();

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace Vantorel
