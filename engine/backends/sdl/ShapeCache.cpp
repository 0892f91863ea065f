/*
 * Keeps textures by key and counts time in frames: a lookup stamps what it finds or notes the
 * miss, a repeated miss tells the caller to make the texture, and the end of the frame advances
 * the count and drops stale entries.
 */
#include "engine/backends/sdl/ShapeCache.h"

#include <SDL.h>

namespace engine {

namespace {
constexpr long long kKeepFrames = 120;  // frames a texture stays without use
constexpr std::size_t kMostEntries = 1024;
}  // namespace

// Must run while the renderer still exists, since destroying a renderer frees its textures too.
ShapeCache::~ShapeCache() {
    for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.texture);
}

bool ShapeCache::Available() {
    // Negative means not asked yet; the answer is then kept.
    if (available_ < 0) available_ = SDL_RenderTargetSupported(renderer_) ? 1 : 0;
    return available_ == 1;
}

ShapeCache::Entry* ShapeCache::Find(const Key& key, bool& worthMaking) {
    worthMaking = false;
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUse = frame_;
        return &it->second;
    }
    auto [asked, fresh] = asked_.try_emplace(key, frame_);
    // A key missed in frame 7 qualifies again in frame 7 or 8, but not in 9, which only restamps
    // it.
    worthMaking = !fresh && asked->second >= frame_ - 1 && entries_.size() < kMostEntries;
    asked->second = frame_;
    return nullptr;
}

ShapeCache::Entry* ShapeCache::Make(const Key& key, int width, int height) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    asked_.erase(key);
    ++renders_;
    // Map nodes stay put, so the returned pointer survives later insertions, until EndFrame erases
    // the entry.
    Entry& entry = entries_[key];
    entry = {texture, width, height, frame_};
    return &entry;
}

void ShapeCache::EndFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // A texture last used in frame 10 goes when the count reaches 131.
        if (frame_ - it->second.lastUse > kKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(asked_, [this](const auto& a) { return frame_ - a.second > 2; });
}

}  // namespace engine
