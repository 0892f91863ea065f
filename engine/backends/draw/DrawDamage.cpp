/*
 * Compares two draw lists item by item to find the pixels that changed, and thins a list down to
 * what can show within such a rectangle. Both jobs estimate an item's reach with the same helper,
 * so an item that widened the damage also passes the test for touching it. No state is kept
 * between calls.
 */
#include "engine/backends/draw/DrawDamage.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Compares exactly, without tolerance. A new field of DrawItem that alters the picture must be
// added here, or its change goes unnoticed.
bool Same(const DrawItem& a, const DrawItem& b) {
    const Affine &m = a.toScreen, &n = b.toScreen;
    return a.kind == b.kind && m.a == n.a && m.b == n.b && m.c == n.c && m.d == n.d && m.e == n.e && m.f == n.f &&
           a.rect == b.rect && a.color == b.color && a.shape == b.shape && a.cornerRadius == b.cornerRadius &&
           a.outline == b.outline && a.outlineWidth == b.outlineWidth && a.text == b.text && a.fontSize == b.fontSize &&
           a.bold == b.bold && a.align == b.align && a.pixelsPerUnit == b.pixelsPerUnit;
}

// The screen pixels an item may touch: its rectangle, widened by a glow's reach or a text's
// size (a label may stand out of its rectangle), plus the soft rims.
void Grow(const DrawItem& item, float& x0, float& y0, float& x1, float& y1) {
    Rect r = item.rect;
    // In canvas units, so it scales with the item: a glow on a 200 x 100 rectangle reaches 160
    // units further on each side.
    const float margin = item.kind == DrawItem::Kind::Glow   ? std::max(r.width, r.height) * 0.8f
                         : item.kind == DrawItem::Kind::Text ? item.fontSize
                                                             : 0.0f;
    r = {r.x - margin, r.y - margin, r.width + 2 * margin, r.height + 2 * margin};
    const Vec2 corners[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}};
    for (Vec2 corner : corners) {
        const Vec2 p = item.toScreen.Apply(corner);
        x0 = std::min(x0, p.x - 3), y0 = std::min(y0, p.y - 3);
        x1 = std::max(x1, p.x + 3), y1 = std::max(y1, p.y + 3);
    }
}

}  // namespace

DrawList ItemsTouching(const DrawList& list, const PixelRect& area) {
    DrawList out;
    // Still the hash of the whole list, not of the items kept.
    out.hash = list.hash;
    out.moving = list.moving;
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        Grow(list.items[i], x0, y0, x1, y1);
        if (i == 0 || (x1 > static_cast<float>(area.x) && x0 < static_cast<float>(area.x + area.w) &&
                       y1 > static_cast<float>(area.y) && y0 < static_cast<float>(area.y + area.h)))
            out.items.push_back(list.items[i]);
    }
    return out;
}

bool DamageBetween(const DrawList& before, const DrawList& now, int width, int height, PixelRect& out) {
    if (before.items.size() != now.items.size()) return false;
    float x0 = static_cast<float>(width), y0 = static_cast<float>(height), x1 = 0, y1 = 0;
    bool any = false;
    for (std::size_t i = 0; i < now.items.size(); ++i) {
        if (Same(before.items[i], now.items[i])) continue;
        // The old place must be cleared and the new one painted, so both widen the rectangle.
        Grow(before.items[i], x0, y0, x1, y1);
        Grow(now.items[i], x0, y0, x1, y1);
        any = true;
    }
    if (!any) return false;
    x0 = std::max(x0, 0.0f), y0 = std::max(y0, 0.0f);
    x1 = std::min(x1, static_cast<float>(width)), y1 = std::min(y1, static_cast<float>(height));
    // Exactly a quarter still passes: 400 x 300 pixels of an 800 x 600 target.
    if (!(x1 > x0 && y1 > y0) || (x1 - x0) * (y1 - y0) > 0.25f * static_cast<float>(width) * height) return false;
    // Rounds outwards: 10.3 to 20.2 gives x = 10 and w = 11.
    out.x = static_cast<int>(std::floor(x0));
    out.y = static_cast<int>(std::floor(y0));
    out.w = static_cast<int>(std::ceil(x1)) - out.x;
    out.h = static_cast<int>(std::ceil(y1)) - out.y;
    return true;
}

}  // namespace engine
