#pragma once

#include "engine/core/Math.h"

namespace engine {

// Where an object sits inside its parent's rectangle, in canvas units (y grows upwards).
// The anchors pick a point (or a stretched box) of the parent; `position` moves the pivot
// from that anchor point; `size` is added to the anchor box's size. Rotation (degrees,
// counter-clockwise) and scale turn and grow the drawing about the pivot; they do not move
// the layout rectangle.
struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{};
    Vec2 size{100, 100};
    float z = 0;
    float rotation = 0;
    Vec2 scale{1, 1};

    // Stretches over the whole parent rectangle.
    void Fill() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        position = {};
        size = {};
    }
    // Places the pivot at `anchor` of the parent (both in 0..1) with the given size and offset.
    void Place(Vec2 anchor, Vec2 sizeValue, Vec2 offset = {}, Vec2 pivotValue = {0.5f, 0.5f}) {
        anchorMin = anchorMax = anchor;
        size = sizeValue;
        position = offset;
        pivot = pivotValue;
    }
};

}  // namespace engine
