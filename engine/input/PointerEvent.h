#pragma once

#include "engine/core/Math.h"

namespace engine {

// Where the pointer is, in canvas units and in screen pixels (y down).
struct PointerEvent {
    Vec2 position;
    Vec2 screenPosition;
};

// Receives the drag that began on its object (or a child without a handler of its own), for
// the whole drag.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent& event) = 0;
    virtual void OnDrag(const PointerEvent& event) = 0;
    virtual void OnEndDrag(const PointerEvent& event) = 0;
};

// Told when the pointer enters the object's touch area (the topmost touch target under it).
class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEvent& event) = 0;
};

}  // namespace engine
