#pragma once

#include <memory>

#include "engine/backends/sdl/FontLibrary.h"
#include "engine/backends/sdl/SdlAudio.h"
#include "engine/core/Platform.h"

namespace engine {

// The desktop backend's platform: text measured with the real font, sound mixed by our own
// mixer into an SDL audio device (or, without `audioDevice`, into nothing until pulled),
// links handed to the desktop's browser.
// Limits: one font family for every text; without an audio device the game is silent.
class SdlPlatform final : public Platform {
public:
    explicit SdlPlatform(FontFiles fonts, bool audioDevice = true);

    float TextWidth(const std::string& text, float fontSize, bool bold) override;
    void SourcePlayed(const AudioSource& source) override { audio_->Play(source); }
    void SourceStopped(const AudioSource& source) override { audio_->Stop(source); }
    void SourceVolumeChanged(const AudioSource& source) override { audio_->VolumeChanged(source); }
    void OpenLink(const std::string& url) override;

    FontLibrary& Fonts() { return *fonts_; }
    SdlAudio& Audio() { return *audio_; }

private:
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<SdlAudio> audio_;
};

}  // namespace engine
