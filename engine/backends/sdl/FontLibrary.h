#pragma once

#include <map>
#include <string>
#include <utility>

#include "engine/backends/sdl/FontFinder.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Opens the font files at the pixel sizes asked for and keeps them open. Bold uses the bold
// file, or a synthesised bold of the regular one. Without any usable file every call answers
// none and text is measured with rough fixed metrics.
class FontLibrary {
public:
    explicit FontLibrary(FontFiles files);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The font at an em size of `pixels` (clamped to a sane range), or none.
    TTF_Font* Get(int pixels, bool bold);
    bool HasFont() const { return !files_.regular.empty(); }
    const FontFiles& Files() const { return files_; }

    // Width of `text` at `fontSize` units, in the same units.
    float Width(const std::string& text, float fontSize, bool bold);
    // The code points of `text` that the regular font has no glyph for.
    std::u32string Missing(const std::u32string& text);

    static int ClampPixels(int pixels);

private:
    FontFiles files_;
    bool ownsTtf_ = false;
    bool reportedFailure_ = false;
    std::map<std::pair<int, bool>, TTF_Font*> open_;
};

}  // namespace engine
