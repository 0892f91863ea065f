#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class FontLibrary;

// Text rendered once into white textures; the renderer tints them with the label's colour
// through the vertex colours, so a label whose text, size and weight stay the same costs no
// re-rendering, whatever its colour or alpha does. Entries unused for a while are freed.
class TextCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;  // pixels
        int height = 0;
        long long lastUse = 0;
    };

    TextCache(SDL_Renderer* renderer, FontLibrary& fonts) : renderer_(renderer), fonts_(fonts) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The texture of `text` at an em size of `pixels`, wrapped at `wrapPixels` when above 0
    // with its lines aligned by `align` (0 left, 1 centre, 2 right); none when the text is
    // empty or cannot be drawn.
    const Entry* Get(const std::string& text, int pixels, bool bold, int wrapPixels = 0, int align = 1);
    // Called once a frame: frees what the last frames did not use.
    void EndFrame();

    std::size_t Size() const { return entries_.size(); }
    long long Renders() const { return renders_; }

private:
    using Key = std::tuple<std::string, int, bool, int, int>;
    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    std::map<Key, Entry> entries_;
    long long frame_ = 0;
    long long renders_ = 0;
};

}  // namespace engine
