#pragma once

#include <SDL.h>

#include <vector>

#include "engine/backends/draw/DrawList.h"
#include "engine/backends/sdl/ShapeCache.h"
#include "engine/backends/sdl/TextCache.h"

namespace engine {

class FontLibrary;

// Draws a draw list with SDL_RenderGeometry: shapes as triangle fans with a one-pixel soft
// edge, so rounded corners, circles, stars and rotated bars look smooth (shapes at rest drawn
// once into the shape cache and copied from there); texts as textured quads from the
// text cache, tinted with the label's colour, shrunk or wrapped to fit their rectangle.
// Draws into whatever target the SDL renderer has (a window or a surface).
class SdlRenderer {
public:
    SdlRenderer(SDL_Renderer* renderer, FontLibrary& fonts);

    // Clears to `background` and draws the list; the caller presents. With `clip`, only
    // the pixels inside it are cleared and drawn (the rest of the target stays as it was).
    void Render(const DrawList& list, Color background, const SDL_Rect* clip = nullptr);
    TextCache& Texts() { return texts_; }
    ShapeCache& Shapes() { return shapes_; }
    // Shapes from cached textures where they can be and a whole-window background as the
    // clear colour (the default), or every shape drawn as geometry each frame.
    void CacheShapes(bool on) { cacheShapes_ = on; }
    // Texts in one opaque colour from textures in that colour (the default), or every text
    // tinted from its white texture.
    void ColourTexts(bool on) { colourTexts_ = on; }
    // The insides of opaque shapes written without blending (the default: the same pixels,
    // drawn sooner by the software renderer), or blended as their rims are.
    void OpaqueInsides(bool on) { opaqueInsides_ = on; }

private:
    void Shape(const DrawItem& item);
    // The geometry of a shape through `toScreen`, its inside in `fill` and its outline in `ring`.
    void ShapeGeometry(const DrawItem& item, const Affine& toScreen, Color fill, Color ring);
    // Draws a shape from the shape cache (a long unrotated rounded rectangle from a shorter
    // copy of itself); false when it is not cached and not worth caching yet.
    bool CachedShape(const DrawItem& item);
    // Whether an item is an opaque plain rectangle over the whole target.
    bool CoversTarget(const DrawItem& item);
    // The first item to draw: 0, or just after the last item that covers the whole target in
    // the colour of a first item that does (drawn as the clear colour instead of the items up
    // to it), when nothing in between reaches the target's edge.
    std::size_t FirstShown(const DrawList& list);
    void Glow(const DrawItem& item);
    void Text(const DrawItem& item);
    // A filled polygon (canvas units) with a feathered rim, or a ring between two polygons
    // that pair point by point.
    void Fill(const std::vector<Vec2>& outline, Vec2 centre, const Affine& toScreen, Color color);
    void Ring(const std::vector<Vec2>& outer, const std::vector<Vec2>& inner, const Affine& toScreen, Color color);
    void Flush(SDL_Texture* texture = nullptr);
    // Whether `text` may wrap at `widthPixels`: only between words, and only when each word
    // fits on a line of its own (the font renderer would otherwise cut a word in two).
    bool WrapsBetweenWords(const std::string& text, int pixels, bool bold, int widthPixels);

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    TextCache texts_;
    ShapeCache shapes_;
    bool cacheShapes_ = true;
    bool colourTexts_ = true;
    bool opaqueInsides_ = true;
    const SDL_Rect* clip_ = nullptr;  // of the frame being drawn
    SDL_Rect bounds_{};               // the pixels the frame may touch: the target within the clip
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<SDL_Vertex> fan_;  // an opaque inside, drawn on its own
    std::vector<int> fanIndices_;
};

}  // namespace engine
