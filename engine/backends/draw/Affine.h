#pragma once

#include <cmath>
#include <numbers>

#include "engine/core/Math.h"

namespace engine {

// A 2D affine map p -> (a*x + c*y + e, b*x + d*y + f). Used to carry the rotations, scales
// and tweens of an object and its ancestors down to the points that are drawn.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    static Affine Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    // Counter-clockwise by `degrees` in a y-up frame.
    static Affine Rotate(float degrees) {
        const float r = degrees * std::numbers::pi_v<float> / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    // Rotation and scale about `pivot`.
    static Affine About(Vec2 pivot, float degrees, Vec2 scale) {
        return Translate(pivot) * Rotate(degrees) * Scale(scale) * Translate({-pivot.x, -pivot.y});
    }

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    // How much lengths grow on average (for pixel sizes of text and feathering).
    float MeanScale() const { return std::sqrt(std::fabs(a * d - b * c)); }

    // (m * n)(p) = m(n(p)).
    friend Affine operator*(const Affine& m, const Affine& n) {
        return {m.a * n.a + m.c * n.b, m.b * n.a + m.d * n.b,       m.a * n.c + m.c * n.d,
                m.b * n.c + m.d * n.d, m.a * n.e + m.c * n.f + m.e, m.b * n.e + m.d * n.f + m.f};
    }
};

}  // namespace engine
