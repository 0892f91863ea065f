/*
 * Turns rectangles into closed point lists by stepping an angle counter-clockwise and placing
 * points with cosine and sine. The callers' segment counts are raised to a working minimum first,
 * and no closing point is repeated, so the last point joins back to the first.
 */
#include "engine/backends/draw/Shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::shapes {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
}

std::vector<Vec2> RoundedRect(const Rect& rect, float radius, int segmentsPerCorner) {
    // With a radius of 0 the arc points of a corner all fall on that corner, yet their number
    // stays the same, which keeps the pairing with an inset copy intact.
    const float r = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) / 2);
    const int seg = std::max(1, segmentsPerCorner);
    // Corner centres, counter-clockwise from the lower right.
    const Vec2 centres[4] = {{rect.x + rect.width - r, rect.y + r},
                             {rect.x + rect.width - r, rect.y + rect.height - r},
                             {rect.x + r, rect.y + rect.height - r},
                             {rect.x + r, rect.y + r}};
    std::vector<Vec2> points;
    points.reserve(4 * (seg + 1));
    for (int corner = 0; corner < 4; ++corner) {
        const float start = -kPi / 2 + corner * kPi / 2;
        // Both ends of the quarter arc are included, giving seg + 1 points per corner; the
        // straight sides are simply the gaps between one arc's last point and the next arc's
        // first.
        for (int i = 0; i <= seg; ++i) {
            const float angle = start + (kPi / 2) * static_cast<float>(i) / seg;
            points.push_back({centres[corner].x + r * std::cos(angle), centres[corner].y + r * std::sin(angle)});
        }
    }
    return points;
}

std::vector<Vec2> Ellipse(const Rect& rect, int segments) {
    const int n = std::max(8, segments);
    const Vec2 c = rect.Center();
    std::vector<Vec2> points;
    points.reserve(n);
    for (int i = 0; i < n; ++i) {
        const float angle = 2 * kPi * static_cast<float>(i) / n;
        points.push_back({c.x + rect.width / 2 * std::cos(angle), c.y + rect.height / 2 * std::sin(angle)});
    }
    return points;
}

std::vector<Vec2> Star(const Rect& rect) {
    const Vec2 c = rect.Center();
    const float inner = 0.45f;
    std::vector<Vec2> points;
    points.reserve(10);
    for (int i = 0; i < 10; ++i) {
        // Steps of 36 degrees from straight up: even points reach the rectangle's ellipse and odd
        // ones stop at 0.45 of it.
        const float angle = kPi / 2 + kPi * static_cast<float>(i) / 5;
        const float k = (i % 2 == 0) ? 1.0f : inner;
        points.push_back({c.x + rect.width / 2 * k * std::cos(angle), c.y + rect.height / 2 * k * std::sin(angle)});
    }
    return points;
}

Rect Inset(const Rect& rect, float by) {
    // A width of 10 inset by 6 gives 0 rather than -2, so the shape collapses onto its centre.
    const float w = std::max(0.0f, rect.width - 2 * by);
    const float h = std::max(0.0f, rect.height - 2 * by);
    const Vec2 c = rect.Center();
    return {c.x - w / 2, c.y - h / 2, w, h};
}

int CurveSegments(float radiusPixels) {
    // Grows with the square root of the radius: 50 pixels give 7.07 * 1.6 = 11.3, so 12 segments.
    return std::clamp(static_cast<int>(std::ceil(std::sqrt(std::max(radiusPixels, 0.0f)) * 1.6f)), 2, 24);
}

}  // namespace engine::shapes
