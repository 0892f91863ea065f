#pragma once

#include "engine/core/Math.h"

namespace puzzle {

// Where a selection line lies and how big it is, in its container's units.
struct LinePlacement {
    engine::Vec3 position;  // the midpoint
    float rotation = 0;     // degrees about the axis facing the viewer
    float width = 0;        // along the line
    float height = 0;       // across it
};

// The diagonal factor of the line lengths (kept at two decimals on purpose).
inline constexpr float kDiagonalFactor = 1.41f;

// A line from `start` to `end` (screen space, y upwards) over `letterCount` letters: 0
// degrees along a row (and for one letter), 90 along a column, 45 when x and y change with
// the same sign, else 135; `baseSize` thick and `baseSize` + `extraWidth` per further letter
// long, the added part times kDiagonalFactor on a diagonal.
LinePlacement PlaceLine(engine::Vec3 start, engine::Vec3 end, int letterCount, float baseSize, float extraWidth);

}  // namespace puzzle
