#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A coloured shape filling the object's rectangle. With `touchTarget` on (and the component
// enabled) it catches the pointer.
class Image final : public Component {
public:
    enum class Shape { RoundedRect, Circle, Star };

    Color color = Color::White();
    bool touchTarget = true;
    Shape shape = Shape::RoundedRect;
    float cornerRadius = 0;     // canvas units; rounded rectangles only
    Color outline{0, 0, 0, 0};  // drawn when its alpha is above 0
    float outlineWidth = 0;
};

}  // namespace engine
