#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/backends/sdl/Mixer.h"

namespace engine {

class AudioSource;

// Plays the engine's sound sources through an SDL audio device, mixed by our own Mixer: each
// playing source has a voice of its own at the source's volume, and every start, stop and
// change of volume is a short ramp, so switching scenes or sounds never clicks. Clips are
// resampled once to the device's rate and kept while the app runs. Without an audio device
// one warning is logged and every call does nothing. Made without a device (`withDevice`
// false), nothing is opened and the mix is pulled with Render, as tests do.
class SdlAudio {
public:
    static constexpr int kRate = 44100;

    explicit SdlAudio(bool withDevice = true);
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool Available() const { return open_; }
    void Play(const AudioSource& source);
    void Stop(const AudioSource& source);
    void VolumeChanged(const AudioSource& source);

    // The voice of a playing source, or -1 (for tests).
    int VoiceOf(const AudioSource& source) const;
    std::size_t ConvertedClips() const { return clips_.size(); }
    std::size_t SoundingVoices() const;
    // The next `frames` of the mix, interleaved stereo (only without a device).
    void Render(float* out, int frames);

private:
    class Lock;
    static void Callback(void* self, std::uint8_t* stream, int bytes);
    Mixer::Samples SamplesFor(const ClipRef& clip);

    bool open_ = false;
    bool ownsSubsystem_ = false;
    std::uint32_t device_ = 0;
    Mixer mixer_{kRate};
    std::map<const AudioClip*, std::pair<ClipRef, Mixer::Samples>> clips_;
    std::map<const AudioSource*, int> voiceOf_;
};

}  // namespace engine
