#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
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
// With a device, a clip that is not made yet (synthesised on its first use) is made and
// resampled on a thread of its own, and its voice starts once it is ready: playing a sound
// never holds up the frame that plays it. A source stopped before then never starts.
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
    // While held, clips not made yet wait to be made (their sources start once they are):
    // the window holds them until its first frame is shown, which on a single core their
    // making would otherwise put off by as long as it takes.
    void HoldMaking(bool held);

    // The voice of a playing source, or -1 (for tests).
    int VoiceOf(const AudioSource& source) const;
    std::size_t ConvertedClips() const;
    std::size_t SoundingVoices() const;
    // The next `frames` of the mix, interleaved stereo (only without a device).
    void Render(float* out, int frames);

private:
    class Lock;
    static void Callback(void* self, std::uint8_t* stream, int bytes);
    struct Pending {
        ClipRef clip;
        float volume = 1;
        bool loop = false;
    };
    Mixer::Samples SamplesFor(const ClipRef& clip);
    Mixer::Samples Converted(const ClipRef& clip) const;  // or null when not made yet
    void Start(const AudioSource* source, Mixer::Samples samples, float volume, bool loop);
    void MakeClips();

    bool open_ = false;
    bool ownsSubsystem_ = false;
    std::uint32_t device_ = 0;
    Mixer mixer_{kRate};
    // Guards clips_, voiceOf_, pending_, toMake_, held_ and quit_ between the caller and maker_.
    mutable std::mutex mutex_;
    std::map<const AudioClip*, std::pair<ClipRef, Mixer::Samples>> clips_;
    std::map<const AudioSource*, int> voiceOf_;
    std::map<const AudioSource*, Pending> pending_;  // waiting for their clip to be made
    std::deque<ClipRef> toMake_;
    bool quit_ = false;
    bool held_ = false;
    std::condition_variable wake_;
    std::thread maker_;
};

}  // namespace engine
