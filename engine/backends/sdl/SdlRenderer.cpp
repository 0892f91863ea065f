/*
 * Turns a draw list into SDL calls: Render clears the target, then paints the items in list order
 * as shapes, glows and texts. Triangles collect in one shared batch, `vertices_` and `indices_`,
 * which Flush draws and empties; whatever changes the texture, the target or the blend mode has to
 * flush first, or earlier items would land on top of later ones or in the wrong place. A shape is
 * copied from a cached texture when it can be and otherwise built as triangles with a soft rim.
 * Text is drawn as a textured quad, wrapped or shrunk to fit its rectangle. The clip and bounds
 * set by Render hold for the items drawn within that call.
 */
#include "engine/backends/sdl/SdlRenderer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/backends/draw/Shapes.h"
#include "engine/backends/sdl/FontLibrary.h"
#include "engine/backends/sdl/SlicedCopy.h"

namespace engine {

namespace {
// Half of it lies inside the outline and half outside, 0.55 pixels each way, so a shape keeps its
// apparent size.
constexpr float kFeather = 1.1f;  // pixels of soft edge

// Clamping comes before the conversion, so a channel outside 0 to 1 saturates instead of wrapping:
// 1.2 gives 255, and 0.5 gives 127.5, rounded to 128.
SDL_Color ToSdl(Color c) {
    auto channel = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// Red takes the top byte and alpha the lowest, so `>> 8` leaves the bare colour: opaque red is
// 0xFF0000FF, and 0xFF0000 without its alpha.
std::uint32_t Packed(SDL_Color c) {
    return static_cast<std::uint32_t>(c.r) << 24 | static_cast<std::uint32_t>(c.g) << 16 |
           static_cast<std::uint32_t>(c.b) << 8 | c.a;
}

SDL_Vertex Vertex(Vec2 p, SDL_Color color, Vec2 uv = {}) { return {{p.x, p.y}, color, {uv.x, uv.y}}; }

// A vector too short to have a direction gives zero rather than a division by nearly nothing; a
// point with such a normal simply gets no rim.
Vec2 Normalised(Vec2 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    return length > 1e-6f ? Vec2{v.x / length, v.y / length} : Vec2{};
}

// Outward unit normals at the points of a closed polygon (any winding).
std::vector<Vec2> Normals(const std::vector<Vec2>& p) {
    const std::size_t n = p.size();
    float area = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = p[i], b = p[(i + 1) % n];
        // Adds up twice the signed area; its sign tells which way round the points run. The square
        // (0,0), (1,0), (1,1), (0,1) gives 2, so `side` is 1 and its first edge (1,0) gets the
        // normal (0,-1), pointing away from the square.
        area += a.x * b.y - b.x * a.y;
    }
    const float side = area >= 0 ? 1.0f : -1.0f;
    std::vector<Vec2> edge(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 d = p[(i + 1) % n] - p[i];
        edge[i] = Normalised({d.y * side, -d.x * side});
    }
    std::vector<Vec2> normals(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 sum = edge[(i + n - 1) % n] + edge[i];
        const Vec2 dir = Normalised(sum);
        // Longer along sharp corners so the rim keeps its width, within reason.
        const float cosHalf = dir.x * edge[i].x + dir.y * edge[i].y;
        // At a right angle `cosHalf` is about 0.707, so the normal grows to about 1.41 and both
        // edges move out by the full distance. The floor of 0.5 limits it to twice the length, so
        // a star's tips don't shoot out.
        normals[i] = dir * (1.0f / std::max(cosHalf, 0.5f));
    }
    return normals;
}

std::vector<Vec2> Mapped(const std::vector<Vec2>& points, const Affine& m) {
    std::vector<Vec2> out;
    out.reserve(points.size());
    for (Vec2 p : points) out.push_back(m.Apply(p));
    return out;
}

// Used on points already mapped to the screen, so the tolerance is a thousandth of a pixel.
bool SamePoint(Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f; }

// Square corners (radius 0) repeat one point for every corner segment. Repeated points have
// no edge to take a normal from, and the slivers they leave in the fan are blended twice by
// some rasterisers, which draws a dark seam from each corner to the centre of a translucent
// shape; so they are dropped before anything is built.
std::vector<Vec2> WithoutRepeats(std::vector<Vec2> points) {
    std::vector<Vec2> kept;
    kept.reserve(points.size());
    // Each point is compared with the last one kept, not with its neighbour, so a run of tiny
    // steps still yields a point once it has moved far enough. The polygon closes itself, so
    // points at the end that equal the first go too.
    for (Vec2 p : points)
        if (kept.empty() || !SamePoint(p, kept.back())) kept.push_back(p);
    while (kept.size() > 1 && SamePoint(kept.front(), kept.back())) kept.pop_back();
    return kept;
}

// The screen box of `rect` through `m`: its top left corner and its size, in pixels.
std::pair<Vec2, Vec2> ScreenBox(const Affine& m, const Rect& rect) {
    // All four corners are needed: under a rotation or a mirrored axis, any of them can be the
    // lowest or the highest.
    const Vec2 corners[4] = {m.Apply({rect.x, rect.y}), m.Apply({rect.x + rect.width, rect.y}),
                             m.Apply({rect.x, rect.y + rect.height}),
                             m.Apply({rect.x + rect.width, rect.y + rect.height})};
    Vec2 low = corners[0], high = corners[0];
    for (const Vec2& p : corners) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return {low, high - low};
}

// `segments` counts the steps of one corner, a quarter turn, so a circle takes four times as many.
// A star ignores both the radius and the segments.
std::vector<Vec2> Outline(Image::Shape shape, const Rect& rect, float radius, int segments) {
    switch (shape) {
        case Image::Shape::Circle: return shapes::Ellipse(rect, segments * 4);
        case Image::Shape::Star: return shapes::Star(rect);
        case Image::Shape::RoundedRect: break;
    }
    return shapes::RoundedRect(rect, radius, segments);
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, FontLibrary& fonts)
    : renderer_(renderer), fonts_(fonts), texts_(renderer, fonts), shapes_(renderer) {
    // Fill reads this mode back and takes its opaque shortcut only when it finds blending on.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::Render(const DrawList& list, Color background, const SDL_Rect* clip) {
    const std::size_t first = FirstShown(list);
    // When items are skipped, the last one skipped is a cover in one opaque colour, so clearing to
    // that colour stands in for drawing it. With `first` at 3, items 0 to 2 are not drawn and the
    // clear uses the colour of item 2.
    const SDL_Color bg = ToSdl(first > 0 ? list.items[first - 1].color : background);
    clip_ = clip;
    int width = 0, height = 0;
    // Without a known size the bounds come out empty.
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) width = height = 0;
    const SDL_Rect target{0, 0, width, height};
    bounds_ = target;
    if (clip && !SDL_IntersectRect(clip, &target, &bounds_)) bounds_ = {0, 0, 0, 0};
    SDL_RenderSetClipRect(renderer_, clip);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    if (clip) SDL_RenderFillRect(renderer_, clip);  // a clear ignores the clip
    else SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (std::size_t i = first; i < list.items.size(); ++i) {
        const DrawItem& item = list.items[i];
        switch (item.kind) {
            case DrawItem::Kind::Shape: Shape(item); break;
            case DrawItem::Kind::Glow: Glow(item); break;
            case DrawItem::Kind::Text: Text(item); break;
        }
    }
    // The last triangles must go out while the clip is still set, or a partial redraw would paint
    // outside its rectangle.
    Flush();
    texts_.EndFrame();
    shapes_.EndFrame();
    if (clip) SDL_RenderSetClipRect(renderer_, nullptr);
    // The pointer refers to the caller's rectangle, so it must not outlive this call.
    clip_ = nullptr;
}

// Returns the index of the first item to draw, or 0 when the list doesn't begin with a cover of
// the whole target. For a cover, three pieces well inside the target and a second cover of the
// same colour it returns 5, so all five are replaced by the clear.
std::size_t SdlRenderer::FirstShown(const DrawList& list) {
    const auto& items = list.items;
    if (!cacheShapes_ || items.empty() || !CoversTarget(items.front())) return 0;
    // A later cover of the same colour hides what lies between (a splash's panel over the
    // pieces it reveals), as long as none of it reaches the target's outermost pixels, where
    // it would show through the cover's soft rim.
    const std::uint32_t colour = Packed(ToSdl(items.front().color));
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return 1;
    std::size_t shown = 1;
    for (std::size_t i = 1; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        if (CoversTarget(item) && Packed(ToSdl(item.color)) == colour) {
            shown = i + 1;
            continue;
        }
        // Only a shape is bounded by its rectangle: a glow reaches beyond its own, and a text can
        // be taller than its own.
        if (item.kind != DrawItem::Kind::Shape) break;
        constexpr float kEdge = 2;  // pixels: the rim's reach, and more
        const auto [low, size] = ScreenBox(item.toScreen, item.rect);
        const float outline = item.outline.a > 0 ? item.outlineWidth * item.toScreen.MeanScale() : 0.0f;
        // Written as a negated "well inside" test so that a box with a NaN in it also ends the
        // search.
        if (!(low.x - outline > kEdge && low.y - outline > kEdge &&
              low.x + size.x + outline < static_cast<float>(width) - kEdge &&
              low.y + size.y + outline < static_cast<float>(height) - kEdge))
            break;
    }
    return shown;
}

// True only for a plain rectangle that is opaque, square-cornered, unrotated and without outline,
// since anything else could let the background show. Opacity is judged after rounding to a byte,
// as it will be drawn. Ending exactly on the target's edges is enough, and a mirrored axis is
// allowed for by taking the minimum and maximum.
bool SdlRenderer::CoversTarget(const DrawItem& item) {
    const Affine& m = item.toScreen;
    if (item.kind != DrawItem::Kind::Shape || item.shape != Image::Shape::RoundedRect || item.cornerRadius > 0 ||
        ToSdl(item.color).a < 255 || (item.outline.a > 0 && item.outlineWidth > 0) || m.b != 0 || m.c != 0)
        return false;
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return false;
    const Rect& r = item.rect;
    const Vec2 p = m.Apply({r.x, r.y}), q = m.Apply({r.x + r.width, r.y + r.height});
    return std::min(p.x, q.x) <= 0 && std::min(p.y, q.y) <= 0 && std::max(p.x, q.x) >= static_cast<float>(width) &&
           std::max(p.y, q.y) >= static_cast<float>(height);
}

// The whole batch is drawn with one texture, so a textured quad must be flushed on its own.
// Emptying the vertices makes the next indices start from 0 again.
void SdlRenderer::Flush(SDL_Texture* texture) {
    if (!indices_.empty())
        SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
    vertices_.clear();
    indices_.clear();
}

// Builds a fan from `centre` to the outline, pulled in by half the feather, and a rim around it
// that fades to clear. The fan is right only if straight lines from the centre to the outline stay
// inside the shape.
void SdlRenderer::Fill(const std::vector<Vec2>& outline, Vec2 centre, const Affine& toScreen, Color color) {
    if (outline.size() < 3 || color.a <= 0) return;
    const std::vector<Vec2> p = WithoutRepeats(Mapped(outline, toScreen));
    if (p.size() < 3) return;
    const std::vector<Vec2> normals = Normals(p);
    const SDL_Color solid = ToSdl(color);
    SDL_Color clear = solid;
    clear.a = 0;
    const int n = static_cast<int>(p.size());
    SDL_BlendMode blending = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer_, &blending);
    // While a cached texture is being drawn the mode is NONE, so this is false there and the
    // inside stays in the ordinary batch.
    const bool opaque = opaqueInsides_ && solid.a == 255 && blending == SDL_BLENDMODE_BLEND;
    if (opaque) {
        // An opaque inside covers what is under it: written without blending it gives the
        // same pixels, and spares the software renderer a blended copy of each triangle's
        // whole box. Its rim is blended with the rest of the batch, after it.
        Flush();
        fan_.clear();
        fanIndices_.clear();
        fan_.push_back(Vertex(toScreen.Apply(centre), solid));
        for (int i = 0; i < n; ++i) {
            fan_.push_back(Vertex(p[i] - normals[i] * (kFeather * 0.5f), solid));
            fanIndices_.insert(fanIndices_.end(), {0, 1 + i, 1 + (i + 1) % n});
        }
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(renderer_, nullptr, fan_.data(), static_cast<int>(fan_.size()), fanIndices_.data(),
                           static_cast<int>(fanIndices_.size()));
        SDL_SetRenderDrawBlendMode(renderer_, blending);
    }
    // Must be read after the flush above, which empties the batch; otherwise the indices would
    // point past its vertices.
    const int base = static_cast<int>(vertices_.size());
    vertices_.push_back(Vertex(toScreen.Apply(centre), solid));
    for (int i = 0; i < n; ++i) {
        vertices_.push_back(Vertex(p[i] - normals[i] * (kFeather * 0.5f), solid));
        vertices_.push_back(Vertex(p[i] + normals[i] * (kFeather * 0.5f), clear));
    }
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        // After the centre, each point has two vertices, the solid one and then the clear one.
        // With four points, i = 3 is at base + 7 and base + 8, and j wraps round to base + 1.
        const int pi = base + 1 + 2 * i, pj = base + 1 + 2 * j;
        // An opaque inside is already on the target, so only its rim joins the batch; the centre
        // vertex stays in either case, which keeps the numbering the same.
        if (!opaque) indices_.insert(indices_.end(), {base, pi, pj});
        indices_.insert(indices_.end(), {pi, pj, pj + 1, pi, pj + 1, pi + 1});
    }
}

// Fills the band between two outlines whose points pair up by index, so differing counts are
// refused. Only the outer edge is feathered: the inner one lies over the soft rim of the fill
// drawn before it.
void SdlRenderer::Ring(const std::vector<Vec2>& outer, const std::vector<Vec2>& inner, const Affine& toScreen,
                       Color color) {
    if (outer.size() < 3 || outer.size() != inner.size() || color.a <= 0) return;
    std::vector<Vec2> o, in;
    // A point is dropped only where both outlines repeat it, so the two still pair up.
    for (std::size_t i = 0; i < outer.size(); ++i) {
        const Vec2 a = toScreen.Apply(outer[i]), b = toScreen.Apply(inner[i]);
        if (!o.empty() && SamePoint(a, o.back()) && SamePoint(b, in.back())) continue;
        o.push_back(a);
        in.push_back(b);
    }
    while (o.size() > 1 && SamePoint(o.front(), o.back()) && SamePoint(in.front(), in.back())) {
        o.pop_back();
        in.pop_back();
    }
    if (o.size() < 3) return;
    const std::vector<Vec2> normals = Normals(o);
    const SDL_Color solid = ToSdl(color);
    SDL_Color clear = solid;
    clear.a = 0;
    const int n = static_cast<int>(o.size());
    const int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < n; ++i) {
        vertices_.push_back(Vertex(in[i], solid));
        vertices_.push_back(Vertex(o[i] - normals[i] * (kFeather * 0.5f), solid));
        vertices_.push_back(Vertex(o[i] + normals[i] * (kFeather * 0.5f), clear));
    }
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        // Three vertices per point: inner, outer solid, outer clear. Point 2 therefore starts at
        // base + 6; one quad makes the band and a second the soft rim.
        const int a = base + 3 * i, b = base + 3 * j;
        indices_.insert(indices_.end(), {a, a + 1, b + 1, a, b + 1, b, a + 1, a + 2, b + 2, a + 1, b + 2, b + 1});
    }
}

void SdlRenderer::Shape(const DrawItem& item) {
    if (item.rect.width <= 0 || item.rect.height <= 0 || item.toScreen.MeanScale() <= 0) return;
    // CachedShape copies nothing to the target before it is sure of success, so after a false the
    // shape can be drawn from geometry without being painted twice.
    if (cacheShapes_ && CachedShape(item)) return;
    ShapeGeometry(item, item.toScreen, item.color, item.outline);
}

// The colours come separately from the item so that the cache can draw the fill or the ring alone:
// a colour with zero alpha makes Fill or Ring return at once. Whether there is an outline is still
// read from the item, so the fill keeps its inset shape even when the ring is not drawn.
void SdlRenderer::ShapeGeometry(const DrawItem& item, const Affine& toScreen, Color fill, Color ring) {
    const float pixels = toScreen.MeanScale();
    const Rect& rect = item.rect;
    const float curve = item.shape == Image::Shape::Circle ? std::max(rect.width, rect.height) / 2 : item.cornerRadius;
    // The curve is measured in pixels, so the steps suit the size on screen rather than the size
    // in item units.
    const int segments = shapes::CurveSegments(curve * pixels);
    const std::vector<Vec2> outer = Outline(item.shape, rect, item.cornerRadius, segments);
    const bool outlined = item.outline.a > 0 && item.outlineWidth > 0;
    if (!outlined) {
        Fill(outer, rect.Center(), toScreen, fill);
        return;
    }
    // At most half the shorter side, so the inset cannot turn inside out: an outline of 15 on a
    // 100 by 20 rectangle becomes 10.
    const float width = std::min(item.outlineWidth, std::min(rect.width, rect.height) / 2);
    const Rect innerRect = shapes::Inset(rect, width);
    // Taking the width off the radius keeps both corners round the same centre (12 with a width of
    // 4 gives 8), and passing the same `segments` lets Ring pair the points.
    const std::vector<Vec2> inner = Outline(item.shape, innerRect, std::max(0.0f, item.cornerRadius - width), segments);
    Fill(inner, rect.Center(), toScreen, fill);
    Ring(outer, inner, toScreen, ring);
}

// Draws the shape by copying textures, one for the fill and one for the ring. Returns false when
// the shape is unsuitable, a texture cannot be made, or a needed one is missing and not yet worth
// making.
bool SdlRenderer::CachedShape(const DrawItem& item) {
    constexpr int kPad = 2;                        // pixels around the shape for its soft rim
    constexpr float kLargest = 1024.0f * 1024.0f;  // pixels; larger textures are not made
    if (!shapes_.Available()) return false;
    const Affine& m = item.toScreen;
    const bool outlined = item.outline.a > 0 && item.outlineWidth > 0;
    const Rect& r = item.rect;
    const auto [low, size] = ScreenBox(m, r);
    // Converting a non-finite value to an integer further down would be undefined.
    if (!std::isfinite(low.x) || !std::isfinite(low.y) || !std::isfinite(size.x) || !std::isfinite(size.y))
        return false;
    // The texture is drawn at a whole pixel; the fraction is drawn into it.
    const Vec2 whole{std::floor(low.x), std::floor(low.y)};
    // Rounding down keeps this from 0 up to 1 on either side of zero: 10.25 splits into 10 and
    // 0.25, and -3.25 into -4 and 0.75.
    const Vec2 fraction = low - whole;

    // A long unrotated rounded rectangle is drawn from a shorter copy of itself.
    SliceAxis sliceX, sliceY;
    DrawItem copy;
    const DrawItem* drawn = &item;
    if (item.shape == Image::Shape::RoundedRect && m.b == 0 && m.c == 0) {
        const float radius = std::clamp(item.cornerRadius, 0.0f, std::min(r.width, r.height) / 2);
        // The stretch at each end that varies, because of the corner or the outline, and so has to
        // survive the cut.
        const float ends = std::max(radius, outlined ? item.outlineWidth : 0.0f);
        sliceX = PlanSlice(size.x, kPad + fraction.x, ends * std::fabs(m.a));
        sliceY = PlanSlice(size.y, kPad + fraction.y, ends * std::fabs(m.d));
        if (sliceX.cut > 0 || sliceY.cut > 0) {
            copy = item;
            // The cut is in pixels and the rectangle in item units: at a scale of 2, cutting 60
            // pixels takes 30 off the width.
            copy.rect.width -= static_cast<float>(sliceX.cut) / std::fabs(m.a);
            copy.rect.height -= static_cast<float>(sliceY.cut) / std::fabs(m.d);
            drawn = &copy;
        }
    }
    const Rect& dr = drawn->rect;
    // Where the (shortened) shape lands: its box starts at `low` as the whole shape's does.
    const auto [drawnLow, drawnSize] = ScreenBox(m, dr);
    // Zero unless an axis is mirrored, where shortening moves the low edge. At a scale of -1, a
    // rectangle from 0 to 100 cut by 60 has its low edge at -40 instead of -100, so the shift is
    // -60.
    const Vec2 shift = low - drawnLow;
    // Tested on the shortened size, so a long bar can still qualify.
    if (!(drawnSize.x * drawnSize.y <= kLargest)) return false;
    // A width of 20.5 at a fraction of 0.25 needs 21 whole pixels, and 25 with the padding on both
    // sides.
    const int width = static_cast<int>(std::ceil(drawnSize.x + fraction.x)) + 2 * kPad;
    const int height = static_cast<int>(std::ceil(drawnSize.y + fraction.y)) + 2 * kPad;
    auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
    const Color parts[2] = {item.color, outlined ? item.outline : Color{0, 0, 0, 0}};
    ShapeCache::Entry* entries[2] = {nullptr, nullptr};
    for (std::uint32_t part = 0; part < 2; ++part) {
        if (parts[part].a <= 0) continue;
        // The position is absent except for its fraction, so equal shapes at 10.25 and 50.25 share
        // a texture. Whatever else changes the pixels has to be in the key, or a shape would be
        // drawn with another's texture.
        const ShapeCache::Key key{static_cast<std::uint32_t>(item.shape),
                                  part,
                                  bits(m.a),
                                  bits(m.b),
                                  bits(m.c),
                                  bits(m.d),
                                  bits(dr.width),
                                  bits(dr.height),
                                  bits(item.cornerRadius),
                                  bits(outlined ? item.outlineWidth : 0.0f),
                                  bits(fraction.x),
                                  bits(fraction.y),
                                  outlined ? 1u : 0u,
                                  Packed(ToSdl(parts[part]))};
        bool worthMaking = false;
        entries[part] = shapes_.Find(key, worthMaking);
        // A miss doesn't return here, so that the ring is looked up in the same frame as the fill.
        if (entries[part] || !worthMaking) continue;
        // Drawn in its colour, without blending, into a transparent texture: copied with
        // blending, it gives what the shape drawn straight onto the target gives, and the
        // software renderer copies its opaque pixels without any arithmetic.
        Flush();
        // The fill's entry is held in `entries` while the ring's is made, so this relies on the
        // cache leaving earlier entries in place.
        ShapeCache::Entry* made = shapes_.Make(key, width, height);
        if (!made) return false;
        SDL_Texture* target = SDL_GetRenderTarget(renderer_);
        SDL_SetRenderTarget(renderer_, made->texture);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 0);
        SDL_RenderClear(renderer_);
        // Puts the low corner of the box at the padding plus the fraction: 10.25 lands at 10.25 -
        // 10 + 2 = 2.25 in the texture.
        const Affine local = Affine::Translate({kPad - whole.x + shift.x, kPad - whole.y + shift.y}) * m;
        const Color none{0, 0, 0, 0};
        ShapeGeometry(*drawn, local, part == 0 ? parts[0] : none, part == 1 ? parts[1] : none);
        // The triangles must be drawn before the target switches back, or they would end up in the
        // window's picture.
        Flush();
        SDL_SetRenderTarget(renderer_, target);
        SDL_RenderSetClipRect(renderer_, clip_);  // a new target drops the clip
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        entries[part] = made;
    }
    for (int part = 0; part < 2; ++part)
        if (parts[part].a > 0 && !entries[part]) return false;
    // Shapes still waiting in the batch lie beneath this one, so they go out before the copies.
    Flush();
    const SDL_Point origin{static_cast<int>(whole.x) - kPad, static_cast<int>(whole.y) - kPad};
    for (int part = 0; part < 2; ++part) {
        if (!entries[part]) continue;
        const ShapeCache::Entry& entry = *entries[part];
        if (sliceX.cut > 0 || sliceY.cut > 0) {
            // The inside of the fill is its colour; the ring's is clear.
            const SDL_Color centre = part == 0 ? ToSdl(parts[0]) : SDL_Color{0, 0, 0, 0};
            DrawSliced(renderer_, entry.texture, entry.width, entry.height, origin, sliceX, sliceY, centre, bounds_);
            continue;
        }
        const SDL_Rect to{origin.x, origin.y, entry.width, entry.height};
        SDL_RenderCopy(renderer_, entry.texture, nullptr, &to);
    }
    return true;
}

// A disc around the rectangle's centre, of 0.8 times its longer side, so it reaches past the
// edges: 100 by 60 gives a radius of 80. Its circles are laid out in item units and then mapped,
// so the glow follows the item's transform.
void SdlRenderer::Glow(const DrawItem& item) {
    const Rect& rect = item.rect;
    const float radius = std::max(rect.width, rect.height) * 0.8f;
    const Vec2 c = rect.Center();
    const SDL_Color core = ToSdl(item.color);
    SDL_Color middle = core;
    // The alpha falls to 0.55 at half the radius and to nothing at the rim, so 255 becomes 140
    // halfway; the steeper drop near the middle makes a bright core.
    middle.a = static_cast<Uint8>(core.a * 0.55f);
    SDL_Color rim = core;
    rim.a = 0;
    constexpr int kPoints = 32;
    const int base = static_cast<int>(vertices_.size());
    vertices_.push_back(Vertex(item.toScreen.Apply(c), core));
    for (int i = 0; i < kPoints; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / kPoints;
        const Vec2 dir{std::cos(angle), std::sin(angle)};
        vertices_.push_back(Vertex(item.toScreen.Apply(c + dir * (radius * 0.5f)), middle));
        vertices_.push_back(Vertex(item.toScreen.Apply(c + dir * radius), rim));
    }
    for (int i = 0; i < kPoints; ++i) {
        const int j = (i + 1) % kPoints;
        const int a = base + 1 + 2 * i, b = base + 1 + 2 * j;
        indices_.insert(indices_.end(), {base, a, b, a, b, b + 1, a, b + 1, a + 1});
    }
}

// True when the text has a space or newline to break at and each word fits the width alone, so
// that wrapping need not split a word. One word that is too wide sends Text to the smaller size
// instead.
bool SdlRenderer::WrapsBetweenWords(const std::string& text, int pixels, bool bold, int widthPixels) {
    if (text.find_first_of(" \n") == std::string::npos) return false;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find_first_of(" \n", start), text.size());
        if (end > start &&
            fonts_.Width(text.substr(start, end - start), static_cast<float>(pixels), bold) > widthPixels)
            return false;
        // For the last word `end` is the text's size, so this steps past it and ends the loop. Two
        // spaces in a row give an empty word, which the test above skips.
        start = end + 1;
    }
    return true;
}

void SdlRenderer::Text(const DrawItem& item) {
    const float ppu = item.pixelsPerUnit;
    if (ppu <= 0 || item.fontSize <= 0) return;
    const Rect& rect = item.rect;
    const int pixels = std::max(1, static_cast<int>(std::lround(item.fontSize * ppu)));
    const int align = item.align == TextAlign::Left ? 0 : item.align == TextAlign::Right ? 2 : 1;
    const int rectPixels = std::max(1, static_cast<int>(std::lround(rect.width * ppu)));
    const bool lines = item.text.find('\n') != std::string::npos;
    // Text with newlines gets the rectangle's width from the start, so its lines are aligned
    // within it; a single line gets 0 and is given a width only if it has to wrap.
    TextCache::Entry* entry = texts_.Get(item.text, pixels, item.bold, lines ? rectPixels : 0, align);
    if (!entry) return;
    // Too wide for its rectangle: wrap it when the rectangle has room for more lines, else
    // draw it smaller, so every label stays whole.
    if (rect.width > 0 && entry->width > rectPixels + 2) {
        TextCache::Entry* wrapped = nullptr;
        if (rect.height * ppu >= entry->height * 1.9f && WrapsBetweenWords(item.text, pixels, item.bold, rectPixels)) {
            wrapped = texts_.Get(item.text, pixels, item.bold, rectPixels, align);
            if (wrapped && (wrapped->height > rect.height * ppu * 1.1f || wrapped->width > rectPixels + 2))
                wrapped = nullptr;
        }
        if (wrapped) {
            entry = wrapped;
        } else {
            // Scales the size by the excess width and rounds down: 24 pixels with a text 160 wide
            // in a 100 pixel rectangle becomes 15. If that text can't be had, the larger one is
            // kept.
            const int smaller = std::max(1, static_cast<int>(pixels * static_cast<float>(rectPixels) / entry->width));
            if (auto* shrunk = texts_.Get(item.text, smaller, item.bold, lines ? rectPixels : 0, align)) entry = shrunk;
        }
    }
    const float w = entry->width / ppu, h = entry->height / ppu;
    float left = rect.x + (rect.width - w) / 2;
    if (align == 0) left = rect.x;
    if (align == 2) left = rect.x + rect.width - w;
    const float bottom = rect.y + (rect.height - h) / 2;
    // Top left, top right, bottom right, bottom left, matching the texture coordinates given
    // below. In item units y grows upward, so the top is `bottom + h`.
    Vec2 corners[4] = {item.toScreen.Apply({left, bottom + h}), item.toScreen.Apply({left + w, bottom + h}),
                       item.toScreen.Apply({left + w, bottom}), item.toScreen.Apply({left, bottom})};
    // At rest and unrotated, snap to whole pixels so letters stay crisp.
    const Vec2 size = corners[2] - corners[0];
    // Snapping needs the texture to land at its own size, to within half a pixel; a text being
    // scaled would otherwise jump from pixel to pixel. One shift for all four corners keeps the
    // size unchanged.
    if (item.toScreen.b == 0 && item.toScreen.c == 0 && std::fabs(size.x - entry->width) < 0.5f &&
        std::fabs(size.y - entry->height) < 0.5f) {
        const Vec2 shift{std::round(corners[0].x) - corners[0].x, std::round(corners[0].y) - corners[0].y};
        for (Vec2& corner : corners) corner = corner + shift;
    }
    // Draws the shapes beneath the text first and leaves the batch empty, which is why the quad's
    // indices can start at 0.
    Flush();
    SDL_Color tint = ToSdl(item.color);
    SDL_Texture* texture = entry->texture;
    // In one opaque colour, from a texture already in it: no tint to apply to every pixel.
    if (colourTexts_ && tint.a == 255)
        if (SDL_Texture* coloured = texts_.InColour(*entry, Packed(tint) >> 8)) {
            texture = coloured;
            // White leaves the texture's own colour as it is. Without a coloured texture, the tint
            // set above does the colouring.
            tint = {255, 255, 255, 255};
        }
    const int base = 0;
    vertices_.push_back(Vertex(corners[0], tint, {0, 0}));
    vertices_.push_back(Vertex(corners[1], tint, {1, 0}));
    vertices_.push_back(Vertex(corners[2], tint, {1, 1}));
    vertices_.push_back(Vertex(corners[3], tint, {0, 1}));
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    Flush(texture);
}

}  // namespace engine
