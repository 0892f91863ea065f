/*
 * Tracks a source's playing state against the game clock and tells the platform when it starts,
 * stops or changes volume. The end of a clip is worked out from elapsed time when asked, so
 * playing_ stays set after the clip runs out, until Stop.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/Object.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "engine/services/Clock.h"

namespace engine {

AudioSource::~AudioSource() {
    if (playing_) GetObject().GetWorld().GetPlatform().SourceStopped(*this);
}

void AudioSource::SetVolume(float volume) {
    volume_ = volume;
    if (playing_) GetObject().GetWorld().GetPlatform().SourceVolumeChanged(*this);
}

void AudioSource::Play() {
    if (!clip) return;
    playing_ = true;
    World& world = GetObject().GetWorld();
    // Playing again restarts the count from zero, with no Stop needed first.
    startTime_ = world.Time().now;
    world.GetPlatform().SourcePlayed(*this);
}

void AudioSource::Stop() {
    if (!playing_) return;
    playing_ = false;
    GetObject().GetWorld().GetPlatform().SourceStopped(*this);
}

bool AudioSource::IsPlaying() const {
    if (!playing_ || !clip) return false;
    if (loop) return true;
    return PlayTime() < clip->Length() - 1e-9;
}

double AudioSource::PlayTime() const { return playing_ ? GetObject().GetWorld().Time().now - startTime_ : 0; }

}  // namespace engine
