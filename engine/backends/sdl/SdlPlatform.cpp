/*
 * Builds the fonts and the audio player that the platform owns, measures text with those fonts,
 * and passes links on to SDL; a link that fails to open is logged, not reported to the caller.
 */
#include "engine/backends/sdl/SdlPlatform.h"

#include <SDL.h>

#include "engine/services/Log.h"

namespace engine {

SdlPlatform::SdlPlatform(FontFiles fonts, bool audioDevice)
    : fonts_(std::make_unique<FontLibrary>(std::move(fonts))), audio_(std::make_unique<SdlAudio>(audioDevice)) {}

float SdlPlatform::TextWidth(const std::string& text, float fontSize, bool bold) {
    return fonts_->Width(text, fontSize, bold);
}

void SdlPlatform::OpenLink(const std::string& url) {
    Log::Info("Opening link: " + url);
    // SDL starts the desktop's opener directly, without a shell.
    if (SDL_OpenURL(url.c_str()) != 0) Log::Warning("Cannot open the link " + url + ": " + SDL_GetError());
}

}  // namespace engine
