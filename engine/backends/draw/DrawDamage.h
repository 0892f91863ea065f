#pragma once

#include "engine/backends/draw/DrawList.h"

namespace engine {

// A rectangle of target pixels, y down from the top edge.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// The rectangle in which `now` differs from `before` (the same items in the same order, some
// of them changed), when that is a small part of a `width` x `height` target; false when the
// whole should be drawn.
bool DamageBetween(const DrawList& before, const DrawList& now, int width, int height, PixelRect& out);

// The items of `list` that may touch `area` (and the first, which may stand for the
// background): the others would be clipped away whole, at the cost of a draw call each.
DrawList ItemsTouching(const DrawList& list, const PixelRect& area);

}  // namespace engine
