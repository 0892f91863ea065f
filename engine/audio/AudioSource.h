#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

// Plays one clip at a volume. A source stops playing by itself once its clip's length has
// passed on the game clock (unless it loops); the sound backend mixes what is playing.
class AudioSource final : public Component {
public:
    ~AudioSource() override;

    ClipRef clip;
    bool loop = false;
    bool playOnCreate = false;

    float Volume() const { return volume_; }
    void SetVolume(float volume);
    void Play();
    void Stop();
    bool IsPlaying() const;
    // Seconds since Play.
    double PlayTime() const;

private:
    float volume_ = 1;
    bool playing_ = false;
    double startTime_ = 0;
};

}  // namespace engine
