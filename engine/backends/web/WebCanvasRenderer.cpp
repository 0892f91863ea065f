/*
 * Walks a draw list once and hands each item to the page's SopaGlue object, which does the drawing
 * in JavaScript. Render opens a frame with JsBegin, sends the items in list order as plain numbers
 * and text, and closes it with JsEnd. Nothing is kept here between frames.
 */
#include "engine/backends/web/WebCanvasRenderer.h"

#include <emscripten.h>

namespace engine {

namespace {
// clang-format off
EM_JS(void, JsBegin, (float r, float g, float b, int x, int y, int w, int h), { SopaGlue.begin(r, g, b, x, y, w, h); });
EM_JS(void, JsEnd, (), { SopaGlue.end(); });
// Arguments match by position only: two floats swapped here or in a call still compile. The order
// is map, rectangle, radius, fill, outline colour, outline width.
EM_JS(void, JsShape, (int kind, float a, float b, float c, float d, float e, float f, float x, float y, float w,
                      float h, float radius, float fr, float fg, float fb, float fa, float outR, float outG,
                      float outB, float outA, float outWidth), {
    SopaGlue.shape(kind, a, b, c, d, e, f, x, y, w, h, radius, fr, fg, fb, fa, outR, outG, outB, outA, outWidth);
});
EM_JS(void, JsGlow, (float a, float b, float c, float d, float e, float f, float x, float y, float w, float h,
                     float cr, float cg, float cb, float ca), {
    SopaGlue.glow(a, b, c, d, e, f, x, y, w, h, cr, cg, cb, ca);
});
// The pointer is an address in the module's memory, so UTF8ToString turns it into a JavaScript
// string before it is passed on.
EM_JS(void, JsText, (const char* text, float a, float b, float c, float d, float e, float f, float x, float y,
                     float w, float h, float size, int bold, int align, float cr, float cg, float cb, float ca), {
    SopaGlue.text(UTF8ToString(text), a, b, c, d, e, f, x, y, w, h, size, bold, align, cr, cg, cb, ca);
});
// clang-format on

int ShapeKind(Image::Shape shape) {
    // These numbers are shared with SopaGlue.shape and must change on both sides together; a
    // rounded rectangle leaves the switch and gives 0.
    switch (shape) {
        case Image::Shape::Circle: return 1;
        case Image::Shape::Star: return 2;
        case Image::Shape::RoundedRect: break;
    }
    return 0;
}

// Left gives 0 and Right 2; whatever else comes in counts as centred, 1.
int AlignOf(TextAlign align) { return align == TextAlign::Left ? 0 : align == TextAlign::Right ? 2 : 1; }
}  // namespace

void WebCanvasRenderer::Render(const DrawList& list, Color background, const PixelRect* clip) {
    // Without a clip, a default PixelRect's four numbers go to JsBegin, so the page gets a
    // rectangle either way.
    const PixelRect whole;
    const PixelRect& area = clip ? *clip : whole;
    JsBegin(background.r, background.g, background.b, area.x, area.y, area.w, area.h);
    for (const DrawItem& item : list.items) {
        const Affine& m = item.toScreen;
        const Rect& r = item.rect;
        const Color& c = item.color;
        switch (item.kind) {
            case DrawItem::Kind::Shape:
                JsShape(ShapeKind(item.shape), m.a, m.b, m.c, m.d, m.e, m.f, r.x, r.y, r.width, r.height,
                        item.cornerRadius, c.r, c.g, c.b, c.a, item.outline.r, item.outline.g, item.outline.b,
                        item.outline.a, item.outlineWidth);
                break;
            case DrawItem::Kind::Glow:
                JsGlow(m.a, m.b, m.c, m.d, m.e, m.f, r.x, r.y, r.width, r.height, c.r, c.g, c.b, c.a);
                break;
            case DrawItem::Kind::Text:
                // Text with a zero or negative size or scale is skipped; pixelsPerUnit is only
                // tested here, not sent.
                if (item.fontSize > 0 && item.pixelsPerUnit > 0)
                    JsText(item.text.c_str(), m.a, m.b, m.c, m.d, m.e, m.f, r.x, r.y, r.width, r.height, item.fontSize,
                           item.bold ? 1 : 0, AlignOf(item.align), c.r, c.g, c.b, c.a);
                break;
        }
    }
    JsEnd();
}

}  // namespace engine
