#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/backends/draw/Affine.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace engine {

// One thing to draw, in the order of the list: a shape, the soft glow of a "hint", or a text.
struct DrawItem {
    enum class Kind { Shape, Glow, Text };
    Kind kind = Kind::Shape;
    Affine toScreen;  // canvas units of `rect` to screen pixels (y down)
    Rect rect;        // the object's rectangle in canvas units
    Color color;      // with the alphas of the tweens applied

    // Shapes.
    Image::Shape shape = Image::Shape::RoundedRect;
    float cornerRadius = 0;
    Color outline{0, 0, 0, 0};
    float outlineWidth = 0;

    // Texts.
    std::string text;
    float fontSize = 0;
    bool bold = false;
    TextAlign align = TextAlign::Center;
    float pixelsPerUnit = 1;  // screen pixels per canvas unit at rest (tweens excluded)
};

// What the screen shows at one moment.
struct DrawList {
    std::vector<DrawItem> items;
    std::uint64_t hash = 0;  // equal hashes: the same picture
    bool moving = false;     // a tween is under way, so the next frame will differ
};

}  // namespace engine
