/*
 * Turns a pixel size and a weight into an open SDL_ttf font, and measures text with it. Get looks
 * in open_, and on a miss opens the font over the bytes that Contents keeps in contents_; Width
 * and Missing both go through Get. Failures are kept like successes, so a bad file is not tried
 * again for the same size and weight. Nothing here locks, so calls must not overlap between
 * threads.
 */
#include "engine/backends/sdl/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/services/Log.h"
#include "engine/services/Utf8.h"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#define SOPA_MAP_FONTS 1
#endif

namespace engine {

FontLibrary::FontLibrary(FontFiles files) : files_(std::move(files)) {
    if (!TTF_WasInit()) {
        if (TTF_Init() != 0) {
            Log::Error(std::string("Cannot start the font renderer: ") + TTF_GetError());
            files_ = {};
            return;
        }
        ownsTtf_ = true;
    }
}

FontLibrary::~FontLibrary() {
    // The order matters: a font reads from the bytes in contents_ until it is closed, and closing
    // it needs SDL_ttf still running. A failed open has left a null here.
    for (auto& [key, font] : open_)
        if (font) TTF_CloseFont(font);
    for (auto& [file, bytes] : contents_) Release(bytes);
    if (ownsTtf_) TTF_Quit();
}

int FontLibrary::ClampPixels(int pixels) { return std::clamp(pixels, 4, 512); }

TTF_Font* FontLibrary::Get(int pixels, bool bold) {
    if (files_.regular.empty()) return nullptr;
    pixels = ClampPixels(pixels);
    const auto key = std::make_pair(pixels, bold);
    if (auto it = open_.find(key); it != open_.end()) return it->second;
    // The key holds the weight asked for, not the file: without a bold file, 32 regular and 32
    // bold are two fonts over the same bytes, so the style set on one leaves the other alone.
    const bool boldFile = bold && !files_.bold.empty();
    const std::string& file = boldFile ? files_.bold : files_.regular;
    const Bytes& bytes = Contents(file);
    // From memory: the fonts are closed before the bytes go. A file that cannot be read is
    // opened by name, so that the error says why.
    TTF_Font* font = bytes.data ? TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data, bytes.size), 1, pixels)
                                : TTF_OpenFont(file.c_str(), pixels);
    if (!font) {
        if (!reportedFailure_) Log::Error("Cannot open the font " + file + ": " + TTF_GetError());
        reportedFailure_ = true;
    } else {
        if (bold && !boldFile) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    }
    open_[key] = font;
    return font;
}

const FontLibrary::Bytes& FontLibrary::Contents(const std::string& file) {
    // The entry goes in empty first, so a failed read is remembered too. References into a
    // std::map stay valid as other files are added.
    auto [it, fresh] = contents_.try_emplace(file);
    if (!fresh) return it->second;
#ifdef SOPA_MAP_FONTS
    // Mapped rather than read: only the pages of the tables and glyphs in use are touched.
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return it->second;
    struct stat info {};
    // mmap refuses a length of zero, and SDL_RWFromConstMem takes its size as an int.
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 && info.st_size <= INT_MAX) {
        const auto size = static_cast<std::size_t>(info.st_size);
        void* data = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (data != MAP_FAILED) it->second = {data, static_cast<int>(size)};
    }
    // The mapping outlives the descriptor.
    close(fd);
#else
    std::size_t size = 0;
    void* data = SDL_LoadFile(file.c_str(), &size);
    if (data && size > 0 && size <= static_cast<std::size_t>(INT_MAX)) it->second = {data, static_cast<int>(size)};
    else SDL_free(data);
#endif
    return it->second;
}

void FontLibrary::Release(Bytes& bytes) {
    if (!bytes.data) return;
#ifdef SOPA_MAP_FONTS
    munmap(bytes.data, static_cast<std::size_t>(bytes.size));
#else
    SDL_free(bytes.data);
#endif
    bytes = {};
}

float FontLibrary::Width(const std::string& text, float fontSize, bool bold) {
    if (text.empty() || fontSize <= 0) return 0;
    // Measured at the size itself (text grows nearly linearly), within the sizes we open.
    const int pixels = ClampPixels(static_cast<int>(std::lround(fontSize)));
    TTF_Font* font = Get(pixels, bold);
    int w = 0, h = 0;
    // A guess from the number of code points: 10 of them at size 20 give 110, or 120 in bold.
    if (!font || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0)
        return static_cast<float>(Utf8::Decode(text).size()) * fontSize * (bold ? 0.6f : 0.55f);
    // Undoes the rounding and clamping: 20.4 is measured with the font at 20, and a width of 100
    // there becomes 102.
    return static_cast<float>(w) * fontSize / static_cast<float>(pixels);
}

// Lists each lacking code point once, in order of first appearance; with no font the whole text
// comes back, repeats included.
std::u32string FontLibrary::Missing(const std::u32string& text) {
    TTF_Font* font = Get(32, false);
    if (!font) return text;
    std::u32string missing;
    for (char32_t c : text)
        if (!TTF_GlyphIsProvided32(font, static_cast<Uint32>(c)) && missing.find(c) == std::u32string::npos)
            missing.push_back(c);
    return missing;
}

}  // namespace engine
