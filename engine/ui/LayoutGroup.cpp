/*
 * Positions an object's direct children by overwriting their rectangles, in child order. Both
 * layouts pass over inactive children and those awaiting destruction, so the others close the gap.
 * The grid counts its children first to centre the block, while the column just moves a cursor
 * down. Anchors sit on the top edge, hence the negated y values.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

namespace {
bool Arranged(const Object& child) { return child.ActiveSelf() && !child.IsPendingDestroy(); }
}  // namespace

void GridLayout::Arrange(Object& owner) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < owner.ChildCount(); ++i) count += Arranged(*owner.Child(i)) ? 1 : 0;
    const int cols = std::max(1, columns);
    // Rounds up so a partly filled row counts: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
    const int rows = (static_cast<int>(count) + cols - 1) / cols;
    const Rect box = owner.WorldRect();
    const float totalW = cols * cellSize.x + (cols - 1) * spacing.x;
    const float totalH = rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
    // Goes negative when the grid is larger than the box, so it overflows equally on both sides.
    const float left = (box.width - totalW) / 2;
    const float top = (box.height - totalH) / 2;
    std::size_t k = 0;
    for (std::size_t i = 0; i < owner.ChildCount(); ++i) {
        Object& child = *owner.Child(i);
        if (!Arranged(child)) continue;
        const int row = static_cast<int>(k) / cols;
        const int col = static_cast<int>(k) % cols;
        ++k;
        RectTransform& r = child.rect;
        r.anchorMin = r.anchorMax = {0, 1};
        r.pivot = {0.5f, 0.5f};
        r.size = cellSize;
        // The pivot is the cell's centre, hence the half cell: with left 10, width 100 and spacing
        // 20, column 1 lands at 10 + 120 + 50 = 180.
        r.position = {left + col * (cellSize.x + spacing.x) + cellSize.x / 2,
                      -(top + row * (cellSize.y + spacing.y) + cellSize.y / 2)};
    }
}

void VerticalLayout::Arrange(Object& owner) {
    float cursor = paddingTop;
    for (std::size_t i = 0; i < owner.ChildCount(); ++i) {
        Object* child = owner.Child(i);
        if (!Arranged(*child)) continue;
        RectTransform& r = child->rect;
        if (stretchWidth) {
            r.anchorMin = {0, 1};
            r.anchorMax = {1, 1};
            r.size.x = 0;
        } else {
            r.anchorMin = r.anchorMax = {0.5f, 1};
        }
        r.pivot = {0.5f, 1};
        r.position = {0, -cursor};
        // The height is read and never set here, so it must be right before this runs.
        cursor += r.size.y + spacing;
    }
}

}  // namespace engine
