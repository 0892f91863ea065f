#include "engine/input/Input.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/services/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {
// The first live handler of this kind on the object or its ancestors.
template <class Handler>
Component* FindHandler(Object* object) {
    for (Object* o = object; o; o = o->Parent()) {
        for (auto& c : o->Components()) {
            if (!dynamic_cast<Handler*>(c.get())) continue;
            if (c->IsActiveAndEnabled() && !o->IsPendingDestroy()) return c.get();
        }
    }
    return nullptr;
}
}  // namespace

PointerEvent InputSystem::MakeEvent(Vec2 screenPixel) const { return {toCanvas_(screenPixel), screenPixel}; }

Object* InputSystem::TouchTargetAt(Vec2 canvasPoint) const {
    auto order = world_.DrawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Object* o = *it;
        auto* image = o->GetComponent<Image>();
        if (!image || !image->touchTarget || !image->IsEnabled() || !o->ActiveInHierarchy()) continue;
        if (o->WorldRect().Contains(canvasPoint)) return o;
    }
    return nullptr;
}

void InputSystem::UpdateHover(const PointerEvent& event, Object* target) {
    Component* handler = FindHandler<PointerEnterHandler>(target);
    if (handler == hovered_.Get()) return;
    hovered_ = handler;
    if (handler) dynamic_cast<PointerEnterHandler*>(handler)->OnPointerEnter(event);
}

void InputSystem::PointerDown(Vec2 screenPixel) {
    const PointerEvent event = MakeEvent(screenPixel);
    pressed_ = true;
    hovered_.Reset();
    Object* target = TouchTargetAt(event.position);
    UpdateHover(event, target);
    if (Component* handler = FindHandler<DragHandler>(target)) {
        dragging_ = handler;
        dynamic_cast<DragHandler*>(handler)->OnBeginDrag(event);
        return;
    }
    pressedButton_ = target ? target->GetComponentInParents<Button>() : nullptr;
    if (Button* button = pressedButton_.Get()) button->BeginPress(world_.Time().now);
}

void InputSystem::PointerMove(Vec2 screenPixel) {
    if (!pressed_) return;
    const PointerEvent event = MakeEvent(screenPixel);
    UpdateHover(event, TouchTargetAt(event.position));
    if (Component* handler = dragging_.Get()) dynamic_cast<DragHandler*>(handler)->OnDrag(event);
}

void InputSystem::PointerUp(Vec2 screenPixel) {
    if (!pressed_) return;
    const PointerEvent event = MakeEvent(screenPixel);
    pressed_ = false;
    if (Component* handler = dragging_.Get()) {
        dynamic_cast<DragHandler*>(handler)->OnEndDrag(event);
    } else if (Button* button = pressedButton_.Get()) {
        Object* target = TouchTargetAt(event.position);
        if (target && target->GetComponentInParents<Button>() == button) button->Press();
        else button->BeginPress(-1);
    }
    dragging_.Reset();
    pressedButton_.Reset();
    hovered_.Reset();
}

}  // namespace engine
