#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine::shapes {

// Outlines of the image shapes as polygons, counter-clockwise in a y-up frame, every one
// star-shaped about the rectangle's centre (a fan from the centre fills it). The point count
// depends only on the shape and `segments`, so an inset copy pairs point by point with the
// original to make an outline ring.

// A rectangle with quarter-circle corners; the radius is clamped to half the shorter side.
std::vector<Vec2> RoundedRect(const Rect& rect, float radius, int segmentsPerCorner);
// The ellipse inscribed in the rectangle.
std::vector<Vec2> Ellipse(const Rect& rect, int segments);
// A five-pointed star inscribed in the rectangle, one point upwards.
std::vector<Vec2> Star(const Rect& rect);

// The rectangle shrunk by `by` on every side (never below zero size).
Rect Inset(const Rect& rect, float by);

// Segments for a curve of `radiusPixels` on screen: smooth but not wasteful.
int CurveSegments(float radiusPixels);

}  // namespace engine::shapes
