/*
 * Renders each distinct text once and hands out its texture by key; a miss draws white glyphs and
 * keeps both the texture and the surface it came from. A caller takes an entry from Get and may
 * pass it to InColour, which recolours that surface. Both stamp what they hand out with the frame
 * counter that EndFrame advances, and the stamps decide what is freed. Entries own their SDL
 * objects through raw pointers, so Free must run before an entry is dropped.
 */
#include "engine/backends/sdl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/backends/sdl/FontLibrary.h"

namespace engine {

namespace {
constexpr long long kKeepFrames = 300;
constexpr std::size_t kSweepAbove = 256;
constexpr std::size_t kMostColours = 8;  // coloured copies of one text
}  // namespace

// Must run while the renderer still exists, because SDL_DestroyRenderer frees the renderer's
// textures itself.
TextCache::~TextCache() {
    for (auto& [key, entry] : entries_) Free(entry);
}

void TextCache::Free(Entry& entry) {
    for (Coloured& c : entry.coloured)
        if (c.texture) SDL_DestroyTexture(c.texture);
    entry.coloured.clear();
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    if (entry.pixels) SDL_FreeSurface(entry.pixels);
    entry.texture = nullptr;
    entry.pixels = nullptr;
}

std::size_t TextCache::InColours() const {
    std::size_t n = 0;
    for (const auto& [key, entry] : entries_)
        n += static_cast<std::size_t>(
            std::count_if(entry.coloured.begin(), entry.coloured.end(), [](const Coloured& c) { return c.texture; }));
    return n;
}

SDL_Texture* TextCache::InColour(Entry& entry, std::uint32_t rgb) {
    if (!entry.texture || !entry.pixels) return nullptr;
    auto& coloured = entry.coloured;
    // The copies of colours that came and went (a tween's) are freed at once, the others
    // after a while unused.
    std::erase_if(coloured, [this](Coloured& c) {
        const long long unused = frame_ - c.lastUse;
        // A copy made in frame 10 and not asked for again is freed by a call in frame 12; one used
        // again in frame 11 stays until it has been unused for more than 300 frames.
        const bool stale = unused > kKeepFrames || (unused > 1 && c.lastUse == c.made);
        if (stale && c.texture) SDL_DestroyTexture(c.texture);
        return stale;
    });
    auto it = std::find_if(coloured.begin(), coloured.end(), [rgb](const Coloured& c) { return c.rgb == rgb; });
    if (it != coloured.end()) {
        it->lastUse = frame_;
        return it->texture;
    }
    // Stale copies are already gone here, so a ninth colour is refused only while eight others are
    // still held.
    if (coloured.size() >= kMostColours) return nullptr;
    // Stored before the copy is made: if a later step fails, the null texture stays and the
    // failure is not retried while the colour keeps being asked for.
    coloured.push_back({rgb, nullptr, frame_, frame_});
    it = std::prev(coloured.end());
    // The white text's alpha under the colour: what tinting the white one gives.
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(entry.pixels, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!copy) return nullptr;
    if (SDL_LockSurface(copy) == 0) {
        for (int y = 0; y < copy->h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(copy->pixels) + y * copy->pitch);
            for (int x = 0; x < copy->w; ++x) row[x] = (row[x] & 0xFF000000u) | (rgb & 0xFFFFFFu);
        }
        SDL_UnlockSurface(copy);
        it->texture = SDL_CreateTextureFromSurface(renderer_, copy);
        if (it->texture) SDL_SetTextureBlendMode(it->texture, SDL_BLENDMODE_BLEND);
    }
    SDL_FreeSurface(copy);
    return it->texture;
}

TextCache::Entry* TextCache::Get(const std::string& text, int pixels, bool bold, int wrapPixels, int align) {
    if (text.empty()) return nullptr;
    // Clamped before the key is built, so sizes that clamp to the same value share one entry.
    pixels = FontLibrary::ClampPixels(pixels);
    // Alignment has no effect on unwrapped text; one fixed value keeps it from splitting the key.
    if (wrapPixels <= 0) align = 1;
    Key key{text, pixels, bold, wrapPixels, align};
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUse = frame_;
        return it->second.texture ? &it->second : nullptr;
    }
    Entry entry;
    entry.lastUse = frame_;
    if (TTF_Font* font = fonts_.Get(pixels, bold)) {
        const SDL_Color white{255, 255, 255, 255};
        if (wrapPixels > 0)
            TTF_SetFontWrappedAlign(font, align == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                          : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                       : TTF_WRAPPED_ALIGN_CENTER);
        SDL_Surface* surface =
            wrapPixels > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(wrapPixels))
                           : TTF_RenderUTF8_Blended(font, text.c_str(), white);
        if (surface) {
            entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            entry.width = surface->w;
            entry.height = surface->h;
            entry.pixels = surface;
            if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
            ++renders_;
        }
    }
    // Failed renders are stored too, so they are not repeated each frame. Map nodes do not move,
    // so the returned pointer holds until EndFrame erases the entry.
    auto [it, inserted] = entries_.emplace(std::move(key), entry);
    return it->second.texture ? &it->second : nullptr;
}

void TextCache::EndFrame() {
    ++frame_;
    // Up to 256 entries stay however old they are; only above that are the unused ones swept.
    if (entries_.size() <= kSweepAbove) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUse > kKeepFrames) {
            Free(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
