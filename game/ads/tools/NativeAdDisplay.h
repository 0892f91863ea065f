#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class InputSystem;
class Object;
class TextLabelBase;
}  // namespace engine

namespace Vantorel {

// A text of a native ad: the widget that shows it and the object registered with the ad as
// clickable.
struct NativeItemText {
    engine::Ref<engine::TextLabelBase> m_display;
    engine::Ref<engine::Object> m_registrable;
};

// An image of a native ad, likewise.
struct NativeItemImage {
    engine::Ref<engine::Image> m_display;
    engine::Ref<engine::Object> m_registrable;
};

// Holds the views of one native ad, all set up in the scene. It has no behaviour of its
// own: nothing in the game raises OnNativeAdInitialized (showing native ads is not part of
// the game); the listeners hear it when an ad is bound to the views.
class NativeAdDisplay final : public engine::Behaviour {
public:
    engine::Ref<engine::Object> m_nativeAdGO;
    NativeItemText m_headline, m_advertiser, m_body, m_store, m_price, m_stars, m_callToAction;
    NativeItemImage m_icon, m_adChoice;
    std::vector<NativeItemImage> m_images;
    engine::Ref<engine::Object> m_starImagesHolder;
    std::vector<engine::Ref<engine::Image>> m_starImages;

    bool _headlineActive = false;
    bool _advertiserActive = false;
    bool _bodyActive = false;
    bool _storeActive = false;
    bool _priceActive = false;
    bool _starsActive = false;
    bool _callToActionActive = false;
    bool _iconActive = false;
    bool _adChoiceActive = false;
    bool _starImagesActive = false;

    engine::Event<> OnNativeAdInitialized;
    engine::InputSystem* _eventSystem = nullptr;
    bool _isCollisionEnabled = true;
};

}  // namespace Vantorel
