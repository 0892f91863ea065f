#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/audio/AudioClip.h"

struct Mix_Chunk;

namespace engine {

class AudioSource;

// Plays the engine's sound sources through SDL2_mixer. Each playing source has a mixer
// channel of its own with the source's volume, so a looping source (music) never shares one
// with the effects. Clips are converted once from their float samples to the device's format
// and kept while the app runs. Without an audio device one warning is logged and every call
// does nothing.
class SdlAudio {
public:
    SdlAudio();
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool Available() const { return open_; }
    void Play(const AudioSource& source);
    void Stop(const AudioSource& source);
    void VolumeChanged(const AudioSource& source);

    // The channel of a source, or -1 (for tests).
    int ChannelOf(const AudioSource& source) const;
    std::size_t ConvertedClips() const { return chunks_.size(); }
    // The mixer's volume for a volume from 0 to 1.
    static int MixerVolume(float volume);

private:
    struct Converted {
        ClipRef clip;                    // keeps the clip (and its address) alive
        std::vector<std::uint8_t> data;  // the samples in the device's format
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* ChunkFor(const ClipRef& clip);
    int FreeChannel();

    bool open_ = false;
    bool ownsSubsystem_ = false;
    int frequency_ = 44100;
    std::uint16_t format_ = 0;
    int channels_ = 2;
    std::map<const AudioClip*, Converted> chunks_;
    std::map<const AudioSource*, int> channelOf_;
    std::vector<const AudioSource*> ownerOf_;  // by channel
};

}  // namespace engine
