#pragma once

#include "engine/core/LayoutGroupBase.h"
#include "engine/core/Math.h"

namespace engine {

class Object;

// An n-column grid, row by row from the top left; every child gets `cellSize`.
class GridLayout final : public LayoutGroupBase {
public:
    int columns = 1;
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    void Arrange(Object& owner) override;
};

// A column of children from the top, each keeping its own height; widths stretch to the
// container when `stretchWidth` is set.
class VerticalLayout final : public LayoutGroupBase {
public:
    float spacing = 0;
    float paddingTop = 0;
    bool stretchWidth = true;
    void Arrange(Object& owner) override;
};

}  // namespace engine
