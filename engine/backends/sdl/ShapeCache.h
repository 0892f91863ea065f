#pragma once

#include <array>
#include <cstdint>
#include <map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Shapes drawn once into textures, as the text cache does for texts: the renderer copies
// them whole, so a board of cells at rest costs a copy a cell instead of a feathered triangle
// fan. A shape is kept once its key comes up a
// second time (the cells of a board share one; a shape in the middle of a tween never comes
// back), and freed after some frames without use.
class ShapeCache {
public:
    // Everything that decides the pixels: the shape, which part of it, its scales and
    // rotation, sizes, radius, outline width and the fraction of a pixel of its position (as
    // float bits), and the part's colour.
    // Cells at rest in one row or column share a fraction, so a board needs one texture per
    // fraction pair at most.
    using Key = std::array<std::uint32_t, 14>;

    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;  // pixels
        int height = 0;
        long long lastUse = 0;
    };

    explicit ShapeCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~ShapeCache();
    ShapeCache(const ShapeCache&) = delete;
    ShapeCache& operator=(const ShapeCache&) = delete;

    // Whether the renderer can draw into textures at all.
    bool Available();
    // The cached texture of `key`; none when there is none yet. `worthMaking` tells whether
    // the key came up before, so that making one would pay.
    Entry* Find(const Key& key, bool& worthMaking);
    // A new transparent texture for `key`, `width` x `height` pixels, ready to be drawn into.
    Entry* Make(const Key& key, int width, int height);
    // Called once a frame: frees what the last frames did not use.
    void EndFrame();
    // Frees every texture (after the renderer lost what they held).
    void Clear();

    std::size_t Size() const { return entries_.size(); }
    long long Renders() const { return renders_; }

private:
    SDL_Renderer* renderer_;
    std::map<Key, Entry> entries_;
    std::map<Key, long long> asked_;  // keys without a texture, and the frame they last came up
    long long frame_ = 0;
    long long renders_ = 0;
    int available_ = -1;
};

}  // namespace engine
