#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/input/PointerEvent.h"

namespace engine {

class Button;
class Component;
class Object;
class World;

// Turns pointer presses, moves and releases (screen pixels, y down) into the engine's pointer
// events: pointer enters go to the topmost touch target under the pointer whenever that
// changes (also during a drag); a press on an object with a drag handler begins a drag that
// the same handler follows to the release; a press and release on the same button clicks it.
class InputSystem {
public:
    // `toCanvas` turns a screen pixel into canvas units (the app knows the screen).
    InputSystem(World& world, std::function<Vec2(Vec2)> toCanvas) : world_(world), toCanvas_(std::move(toCanvas)) {}

    void PointerDown(Vec2 screenPixel);
    void PointerMove(Vec2 screenPixel);
    void PointerUp(Vec2 screenPixel);
    bool IsPressed() const { return pressed_; }

    // The topmost active touch target under a canvas point, or none.
    Object* TouchTargetAt(Vec2 canvasPoint) const;

private:
    PointerEvent MakeEvent(Vec2 screenPixel) const;
    // Tells the pointer-enter handler of `target` (the touch target under the event) when it changed.
    void UpdateHover(const PointerEvent& event, Object* target);

    World& world_;
    std::function<Vec2(Vec2)> toCanvas_;
    bool pressed_ = false;
    Ref<Component> hovered_;   // the pointer-enter handler under the pointer
    Ref<Component> dragging_;  // the component implementing DragHandler
    Ref<Button> pressedButton_;
};

}  // namespace engine
