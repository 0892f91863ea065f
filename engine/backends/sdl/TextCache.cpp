#include "engine/backends/sdl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/backends/sdl/FontLibrary.h"

namespace engine {

namespace {
constexpr long long kKeepFrames = 300;
constexpr std::size_t kSweepAbove = 256;
}  // namespace

TextCache::~TextCache() {
    for (auto& [key, entry] : entries_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
}

const TextCache::Entry* TextCache::Get(const std::string& text, int pixels, bool bold, int wrapPixels, int align) {
    if (text.empty()) return nullptr;
    pixels = FontLibrary::ClampPixels(pixels);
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
            SDL_FreeSurface(surface);
            if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
            ++renders_;
        }
    }
    auto [it, inserted] = entries_.emplace(std::move(key), entry);
    return it->second.texture ? &it->second : nullptr;
}

void TextCache::EndFrame() {
    ++frame_;
    if (entries_.size() <= kSweepAbove) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUse > kKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
