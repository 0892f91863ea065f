#pragma once

#include <string>

namespace engine {

class AudioSource;

// What a backend provides the engine: text measurement, sound output and the platform's
// calls. The headless backend implements every call with quiet, documented defaults.
class Platform {
public:
    virtual ~Platform() = default;

    // Width in canvas units of `text` drawn at `fontSize`.
    virtual float TextWidth(const std::string& text, float fontSize, bool bold) = 0;

    // Sound: a source started, stopped, or changed its volume.
    virtual void SourcePlayed(const AudioSource& /*source*/) {}
    virtual void SourceStopped(const AudioSource& /*source*/) {}
    virtual void SourceVolumeChanged(const AudioSource& /*source*/) {}

    // Hands a link to the platform (browser or store). Never goes through a shell.
    virtual void OpenLink(const std::string& url) = 0;
};

}  // namespace engine
