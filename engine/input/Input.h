#pragma once

#include <functional>
#include <string>
#include <vector>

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

    // The keyboard. Its stops are the active buttons and key handlers that nothing covers
    // (the touch target at their centre is theirs), in reading order: top to bottom, then
    // left to right. "Tab" and "Shift+Tab" walk them; "Enter" or "Space" presses a focused
    // button; a focused key handler hears every other key (and those two). With nothing
    // focused, an arrow key gives the focus to the first key handler. A stop that is covered
    // (a window opened over it) or gone loses the focus, so a window never opens with the
    // focus on one of its buttons. True when the key was used.
    bool Key(const std::string& key);
    // The focused stop while it is still a stop (nothing covers it), else none.
    Object* Focused() const;
    std::vector<Object*> FocusStops() const;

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
    Ref<Object> focused_;

    bool IsReachable(Object& object) const;
    void SetFocus(Object* object);
};

}  // namespace engine
