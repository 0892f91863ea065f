#pragma once

#include <map>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/core/Platform.h"

namespace engine {

// The web backend's platform: text measured by the page's canvas with DejaVu Sans (the font
// served beside the page), sound through Web Audio, links opened in a new tab.
// Limits: sound starts only after the first touch or click (browsers require a gesture);
// a clip is handed to the page once, the first time it plays, and kept while the page lives.
class WebPlatform final : public Platform {
public:
    float TextWidth(const std::string& text, float fontSize, bool bold) override;
    void SourcePlayed(const AudioSource& source) override;
    void SourceStopped(const AudioSource& source) override;
    void SourceVolumeChanged(const AudioSource& source) override;
    void OpenLink(const std::string& url) override;

private:
    int ClipId(const ClipRef& clip);

    std::map<const AudioClip*, std::pair<ClipRef, int>> clips_;  // kept, so an address is never reused
    std::map<const AudioSource*, int> voiceOf_;
    int nextClip_ = 1;
    int nextVoice_ = 1;
};

}  // namespace engine
