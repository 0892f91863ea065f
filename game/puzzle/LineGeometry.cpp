#include "game/puzzle/LineGeometry.h"

#include <cmath>

namespace puzzle {

namespace {
// Cell centres on one row or column come out of the same layout sums; this only absorbs
// rounding, far below the spacing of any board.
constexpr float kSameCoordinate = 0.5f;

bool Same(float a, float b) { return std::fabs(a - b) <= kSameCoordinate; }
}  // namespace

LinePlacement PlaceLine(engine::Vec3 start, engine::Vec3 end, int letterCount, float baseSize, float extraWidth) {
    LinePlacement line;
    line.position = {(start.x + end.x) / 2, (start.y + end.y) / 2, (start.z + end.z) / 2};
    const bool horizontal = Same(start.y, end.y);
    const bool vertical = Same(start.x, end.x);
    if (horizontal) line.rotation = 0;
    else if (vertical) line.rotation = 90;
    else if ((end.x - start.x > 0) == (end.y - start.y > 0)) line.rotation = 45;
    else line.rotation = 135;
    float extra = extraWidth * static_cast<float>(letterCount - 1);
    if (!horizontal && !vertical) extra *= kDiagonalFactor;
    line.width = baseSize + extra;
    line.height = baseSize;
    return line;
}

}  // namespace puzzle
