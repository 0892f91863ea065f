#pragma once

#include "engine/backends/draw/DrawDamage.h"
#include "engine/backends/draw/DrawList.h"

namespace engine {

// Draws a draw list on the page's 2D canvas, at the canvas's own pixels (the device's pixel
// ratio included, so edges and letters stay sharp): shapes as paths under each item's affine
// map, the hint's glow as a radial gradient, texts with the page's DejaVu Sans, shrunk or
// wrapped to fit their rectangle as the desktop renderer does.
class WebCanvasRenderer {
public:
    // Clears to `background` and draws the list; with `clip`, only inside that rectangle
    // (the rest of the canvas keeps what it shows).
    void Render(const DrawList& list, Color background, const PixelRect* clip = nullptr);
};

}  // namespace engine
