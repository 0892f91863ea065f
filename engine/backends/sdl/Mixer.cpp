/*
 * Keeps a list of voices that the control calls only mark and Render alone advances and removes.
 * Play adds a voice at zero gain, Stop and SetVolume move its target, and Render steps the gain
 * towards that target frame by frame, sums the voices, limits the sum and drops the finished ones.
 */
#include "engine/backends/sdl/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Unchanged up to the knee, then bent smoothly towards full scale: loud moments (several
// sounds at once) are rounded off instead of being cut flat at full scale.
float Limit(float x) {
    constexpr float kKnee = 0.8f;
    const float size = std::abs(x);
    if (size <= kKnee) return x;
    // Continues from the knee with the same slope and stays within 1: an input of 1.0 gives 0.8 +
    // 0.2 * tanh(1), about 0.95.
    const float bent = kKnee + (1 - kKnee) * std::tanh((size - kKnee) / (1 - kKnee));
    return x < 0 ? -bent : bent;
}
}  // namespace

// At 48000 frames per second the ramp has 288 frames, so a full change from 0 to 1 moves by 1/288
// per frame.
Mixer::Mixer(int sampleRate) : step_(static_cast<float>(1.0 / std::max(1.0, kFadeSeconds * std::max(sampleRate, 1)))) {}

int Mixer::Play(Samples samples, float volume, bool loop) {
    // Null or empty samples are refused as well, so Render can dereference them and rewind a loop
    // to a valid first sample. Fading voices still take up places.
    if (!samples || samples->empty() || voices_.size() >= kMaxVoices) return -1;
    Voice voice;
    voice.id = nextId_++;
    if (nextId_ <= 0) nextId_ = 1;
    voice.samples = std::move(samples);
    voice.loop = loop;
    voice.target = std::max(0.0f, volume);
    voices_.push_back(std::move(voice));
    return voices_.back().id;
}

Mixer::Voice* Mixer::Find(int voice) {
    for (Voice& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

const Mixer::Voice* Mixer::Find(int voice) const {
    for (const Voice& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

void Mixer::Stop(int voice) {
    if (Voice* v = Find(voice)) {
        v->stopping = true;
        v->target = 0;
    }
}

void Mixer::SetVolume(int voice, float volume) {
    // A stopping voice ignores new volumes; otherwise its target would rise again and it might
    // never fall silent.
    if (Voice* v = Find(voice); v && !v->stopping) v->target = std::max(0.0f, volume);
}

bool Mixer::Playing(int voice) const {
    const Voice* v = Find(voice);
    return v && !v->stopping;
}

void Mixer::Render(float* out, int frames) {
    const auto count = static_cast<std::size_t>(std::max(frames, 0));
    std::fill(out, out + 2 * count, 0.0f);
    for (Voice& v : voices_) {
        const std::vector<float>& data = *v.samples;
        for (std::size_t i = 0; i < count; ++i) {
            if (v.position >= data.size()) {
                if (!v.loop) break;
                v.position = 0;
            }
            // The clamp makes the last step land exactly on the target, so a fade reaches 0 and
            // the tests for silence hold.
            v.gain += std::clamp(v.target - v.gain, -step_, step_);
            const float s = data[v.position++] * v.gain;
            out[2 * i] += s;
            out[2 * i + 1] += s;
            if (v.stopping && v.gain <= 0) break;
        }
    }
    for (std::size_t i = 0; i < 2 * count; ++i) out[i] = Limit(out[i]);
    // Erased only after the loop, since removing voices during it would invalidate the iteration.
    std::erase_if(voices_, [](const Voice& v) {
        return (v.stopping && v.gain <= 0) || (!v.loop && v.position >= v.samples->size());
    });
}

}  // namespace engine
