#pragma once

#include <memory>
#include <vector>

namespace engine {

// Mixes playing sounds into interleaved stereo floats. Every change of a sound's level is a
// short ramp, never a jump: a sound starts from silence, stops by fading out, and a new
// volume is reached over the same few milliseconds, so starting, stopping and switching
// sounds make no clicks. The sum is kept within full scale.
// Not thread-safe: the caller serialises Render with the other calls.
class Mixer {
public:
    using Samples = std::shared_ptr<const std::vector<float>>;  // mono, at the mixer's rate

    static constexpr double kFadeSeconds = 0.006;
    static constexpr std::size_t kMaxVoices = 128;

    explicit Mixer(int sampleRate);

    // Starts `samples` at `volume`; returns the voice's id, or -1 when every voice is busy.
    int Play(Samples samples, float volume, bool loop);
    // Fades the voice out; it ends once silent.
    void Stop(int voice);
    void SetVolume(int voice, float volume);
    // Playing and not fading out.
    bool Playing(int voice) const;
    // Voices still sounding, fading ones included.
    std::size_t Voices() const { return voices_.size(); }

    // Adds nothing but the voices: `out` (2 x frames) is overwritten.
    void Render(float* out, int frames);

private:
    struct Voice {
        int id = 0;
        Samples samples;
        std::size_t position = 0;
        bool loop = false;
        bool stopping = false;
        float gain = 0;  // where the ramp is now
        float target = 0;
    };
    Voice* Find(int voice);
    const Voice* Find(int voice) const;

    float step_;  // gain change per frame
    int nextId_ = 1;
    std::vector<Voice> voices_;
};

}  // namespace engine
