#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// A sound: mono samples from -1 to 1 at a sample rate. Either its samples are given at once,
// or `make` makes them on the first call of Samples(), so a sound that is synthesised costs
// nothing until it is first played.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;  // the samples given at once (without `make`)
    // Made on demand: `make` returns `frames` samples; called at most once, from any thread.
    std::function<std::vector<float>()> make;
    std::size_t frames = 0;

    // The samples, made first when made on demand.
    const std::vector<float>& Samples() const {
        if (!make) return samples;
        std::call_once(made_, [this] { madeSamples_ = make(); });
        return madeSamples_;
    }
    std::size_t Frames() const { return make ? frames : samples.size(); }
    double Length() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0; }

private:
    mutable std::once_flag made_;
    mutable std::vector<float> madeSamples_;
};

using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
