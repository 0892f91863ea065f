/*
 * Waits for the display's initialized event, then picks a sibling position and moves the menu
 * element there. The remote value is read at that moment, not when the component is created.
 */
#include "game/ads/tools/NativeAdRemoteMenuOrder.h"

#include "engine/core/Object.h"
#include "game/ads/AdsManager.h"
#include "game/ads/tools/NativeAdDisplay.h"

namespace Vantorel {

void NativeAdRemoteMenuOrder::OnCreate() {
    if (!m_nativeAdDisplay) return;
    const engine::Ref<NativeAdRemoteMenuOrder> self(this);
    m_nativeAdDisplay->OnNativeAdInitialized.Subscribe(this, [self] {
        if (self) self->OnNativeAdInitialized();
    });
}

void NativeAdRemoteMenuOrder::OnDestroy() {
    if (m_nativeAdDisplay) m_nativeAdDisplay->OnNativeAdInitialized.Unsubscribe(this);
}

void NativeAdRemoteMenuOrder::OnNativeAdInitialized() {
    const AdsManager* manager = AdsManager::Instance.Get().Get();
    // Without a manager, the record's built-in default stands in for the remote value.
    std::int32_t order = manager ? manager->AdsInfo().NativeAdOrder : AdsManager::RemoteConfigStructure{}.NativeAdOrder;
    if (order < 0) order = m_menuOrder;
    if (order < 0 || !m_nativeAdMenuElementGO) return;
    engine::Object* element = m_nativeAdMenuElementGO.Get();
    const engine::Object* parent = element->Parent();
    if (!parent) return;
    // The last index is the child count less one: with 4 siblings, an order of 7 becomes 3.
    const auto last = static_cast<std::int32_t>(parent->ChildCount()) - 1;
    element->SetSiblingIndex(order > last ? last : order);
}

}  // namespace Vantorel
