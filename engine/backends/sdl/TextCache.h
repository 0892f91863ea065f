#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class FontLibrary;

// Text rendered once into white textures; the renderer tints them with the label's colour
// through the vertex colours, so a label whose text, size and weight stay the same costs no
// re-rendering, whatever its colour or alpha does. A label that stays in one opaque colour
// gets a copy of its texture in that colour as well, which the software renderer copies
// without modulating every pixel. Entries unused for a while are freed.
class TextCache {
public:
    // A copy of a text's texture in one colour.
    struct Coloured {
        std::uint32_t rgb = 0;  // 0xRRGGBB
        SDL_Texture* texture = nullptr;
        long long lastUse = 0;
        long long made = 0;  // the frame
    };
    struct Entry {
        SDL_Texture* texture = nullptr;
        SDL_Surface* pixels = nullptr;  // the white text, kept to make coloured copies from
        int width = 0;                  // pixels
        int height = 0;
        long long lastUse = 0;
        std::vector<Coloured> coloured;
    };

    TextCache(SDL_Renderer* renderer, FontLibrary& fonts) : renderer_(renderer), fonts_(fonts) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The texture of `text` at an em size of `pixels`, wrapped at `wrapPixels` when above 0
    // with its lines aligned by `align` (0 left, 1 centre, 2 right); none when the text is
    // empty or cannot be drawn.
    Entry* Get(const std::string& text, int pixels, bool bold, int wrapPixels = 0, int align = 1);
    // The texture of `entry` in the opaque colour `rgb` (0xRRGGBB), made from its kept white
    // pixels without rendering the font again; none when it cannot be made or the text has
    // too many colours at once, and the caller tints the white one.
    SDL_Texture* InColour(Entry& entry, std::uint32_t rgb);
    // Called once a frame: frees what the last frames did not use.
    void EndFrame();

    std::size_t Size() const { return entries_.size(); }
    // Coloured copies made and kept.
    std::size_t InColours() const;
    long long Renders() const { return renders_; }

private:
    using Key = std::tuple<std::string, int, bool, int, int>;
    static void Free(Entry& entry);
    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    std::map<Key, Entry> entries_;
    long long frame_ = 0;
    long long renders_ = 0;
};

}  // namespace engine
