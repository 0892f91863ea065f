#pragma once

#include <map>
#include <string>
#include <utility>

#include "engine/backends/sdl/FontFinder.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Opens the font files at the pixel sizes asked for and keeps them open. Bold uses the bold
// file, or a synthesised bold of the regular one. Without any usable file every call answers
// none and text is measured with rough fixed metrics. Each file is mapped into memory once,
// the first time it is used, and every size is opened from there: a face opened from its
// file would read it again for each size, and reach for it again for each glyph it draws.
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
    // A font file mapped or read into memory, or none.
    struct Bytes {
        void* data = nullptr;
        int size = 0;
    };
    // The bytes of a font file (none when it could not be read), read on its first use.
    const Bytes& Contents(const std::string& file);
    static void Release(Bytes& bytes);

    std::map<std::pair<int, bool>, TTF_Font*> open_;
    std::map<std::string, Bytes> contents_;  // by path, freed after the fonts opened from them
};

}  // namespace engine
