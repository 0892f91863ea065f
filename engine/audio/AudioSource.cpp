#include "engine/audio/AudioSource.h"

#include "engine/app/App.h"

namespace engine {

AudioSource::~AudioSource() {
    if (playing_ && App::HasCurrent()) App::Current().GetPlatform().SourceStopped(*this);
}

void AudioSource::SetVolume(float volume) {
    volume_ = volume;
    if (playing_) App::Current().GetPlatform().SourceVolumeChanged(*this);
}

void AudioSource::Play() {
    if (!clip) return;
    playing_ = true;
    startTime_ = App::Current().Time().now;
    App::Current().GetPlatform().SourcePlayed(*this);
}

void AudioSource::Stop() {
    if (!playing_) return;
    playing_ = false;
    App::Current().GetPlatform().SourceStopped(*this);
}

bool AudioSource::IsPlaying() const {
    if (!playing_ || !clip) return false;
    if (loop) return true;
    return PlayTime() < clip->Length() - 1e-9;
}

double AudioSource::PlayTime() const { return playing_ ? App::Current().Time().now - startTime_ : 0; }

}  // namespace engine
