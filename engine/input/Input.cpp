/*
 * Routes pointer and key input to buttons and handler components, using the world's drawing order
 * to decide what lies on top. A press settles on a drag handler or else a button, and later moves
 * and the release follow that choice until PointerUp clears it. Targets are held through Ref, so
 * one destroyed between two events reads as none. Keyboard focus is kept apart from the pointer
 * state, and Key checks that it still holds before using it.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/KeyHandler.h"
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
            // The handler interfaces do not derive from Component, so the cast goes sideways
            // through the object's real type.
            if (!dynamic_cast<Handler*>(c.get())) continue;
            // A disabled handler does not end the search; one further up may still take the event.
            if (c->IsActiveAndEnabled() && !o->IsPendingDestroy()) return c.get();
        }
    }
    return nullptr;
}
}  // namespace

PointerEvent InputSystem::MakeEvent(Vec2 screenPixel) const { return {toCanvas_(screenPixel), screenPixel}; }

Object* InputSystem::TouchTargetAt(Vec2 canvasPoint) const {
    auto order = world_.DrawOrder();
    // The order runs from back to front, so the first hit from the end is the topmost one.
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
    // Moving within one handler's area reports nothing. Leaving it for a place without a handler
    // stores none, so coming back reports an enter again.
    if (handler == hovered_.Get()) return;
    hovered_ = handler;
    if (handler) dynamic_cast<PointerEnterHandler*>(handler)->OnPointerEnter(event);
}

void InputSystem::PointerDown(Vec2 screenPixel) {
    const PointerEvent event = MakeEvent(screenPixel);
    pressed_ = true;
    // Forgetting the last handler makes each press report an enter, even on the same object.
    hovered_.Reset();
    Object* target = TouchTargetAt(event.position);
    UpdateHover(event, target);
    if (Component* handler = FindHandler<DragHandler>(target)) {
        dragging_ = handler;
        dynamic_cast<DragHandler*>(handler)->OnBeginDrag(event);
        // A drag handler on the target or above it takes the press, so a button inside a draggable
        // area is not pressed.
        return;
    }
    pressedButton_ = target ? target->GetComponentInParents<Button>() : nullptr;
    if (Button* button = pressedButton_.Get()) button->BeginPress(world_.Time().now);
}

void InputSystem::PointerMove(Vec2 screenPixel) {
    // Movement without a press is ignored, so hovering alone sends no enter events.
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
        // The search goes up from the target, so releasing over a child of the pressed button
        // still counts.
        if (target && target->GetComponentInParents<Button>() == button) button->Press();
        else button->BeginPress(-1);
    }
    dragging_.Reset();
    pressedButton_.Reset();
    hovered_.Reset();
}

namespace {
// Looks at the object alone, unlike FindHandler, which climbs to the ancestors.
KeyHandler* KeyHandlerOf(const Object& object) {
    for (auto& c : object.Components())
        if (auto* handler = dynamic_cast<KeyHandler*>(c.get()); handler && c->IsActiveAndEnabled()) return handler;
    return nullptr;
}

bool IsStop(const Object& object) {
    if (!object.ActiveInHierarchy() || object.IsPendingDestroy()) return false;
    if (KeyHandlerOf(object)) return true;
    const auto* button = object.GetComponent<Button>();
    return button && button->IsActiveAndEnabled();
}

bool IsArrow(const std::string& key) { return key == "Up" || key == "Down" || key == "Left" || key == "Right"; }
}  // namespace

bool InputSystem::IsReachable(Object& object) const {
    const Object* target = TouchTargetAt(object.WorldRect().Center());
    // Climbing from the target accepts a button whose centre is covered by its own child image,
    // but not one covered by another branch.
    for (const Object* o = target; o; o = o->Parent())
        if (o == &object) return true;
    // A stop that takes no touches itself (a key handler over touch targets of its own, or a
    // button with nothing under its centre) is reachable when nothing else is there.
    return !target && !object.GetComponent<Button>();
}

std::vector<Object*> InputSystem::FocusStops() const {
    std::vector<Object*> stops;
    for (Object* o : world_.DrawOrder())
        if (IsStop(*o) && IsReachable(*o)) stops.push_back(o);
    // Reading order; centres within a few units of height count as one row.
    std::stable_sort(stops.begin(), stops.end(), [](const Object* a, const Object* b) {
        const Vec2 pa = a->WorldRect().Center(), pb = b->WorldRect().Center();
        // Canvas y grows upwards, so the larger y comes first.
        if (std::fabs(pa.y - pb.y) > 8) return pa.y > pb.y;
        return pa.x < pb.x;
    });
    return stops;
}

Object* InputSystem::Focused() const {
    Object* object = focused_.Get();
    // The stored focus is left as it is; Key is what clears it.
    if (!object || !IsStop(*object) || !IsReachable(*object)) return nullptr;
    return object;
}

void InputSystem::SetFocus(Object* object) {
    Object* before = focused_.Get();
    if (before == object) return;
    // The old handler is told before focused_ changes and the new one after it.
    if (KeyHandler* handler = before ? KeyHandlerOf(*before) : nullptr) handler->OnFocusChanged(false);
    focused_ = object;
    if (KeyHandler* handler = object ? KeyHandlerOf(*object) : nullptr) handler->OnFocusChanged(true);
}

bool InputSystem::Key(const std::string& key) {
    Object* focused = Focused();
    // This lets a handler that is now covered or inactive hear that it lost the focus.
    if (!focused && focused_) SetFocus(nullptr);
    if (key == "Tab" || key == "Shift+Tab") {
        const std::vector<Object*> stops = FocusStops();
        if (stops.empty()) return false;
        const auto at = std::find(stops.begin(), stops.end(), focused);
        const long n = static_cast<long>(stops.size());
        // Without a focus the index is -1. With three stops, Tab then gives 0 and Shift+Tab gives
        // 2; from 0, Shift+Tab gives (0 - 1 + 3) % 3 = 2, and from 2, Tab wraps to 0.
        long index = at == stops.end() ? -1 : at - stops.begin();
        if (key == "Tab") index = (index + 1) % n;
        else index = index < 0 ? n - 1 : (index - 1 + n) % n;
        SetFocus(stops[static_cast<std::size_t>(index)]);
        return true;
    }
    if (!focused && IsArrow(key)) {
        for (Object* stop : FocusStops())
            if (KeyHandlerOf(*stop)) {
                // The arrow is used up by giving the focus; the handler does not receive it
                // through OnKey.
                SetFocus(stop);
                return true;
            }
        return false;
    }
    if (!focused) return false;
    // The handler's answer is final, so Enter does not fall through to a button on the same
    // object.
    if (KeyHandler* handler = KeyHandlerOf(*focused)) return handler->OnKey(key);
    if (key == "Enter" || key == "Space")
        if (auto* button = focused->GetComponent<Button>()) return button->Press();
    return false;
}

}  // namespace engine
