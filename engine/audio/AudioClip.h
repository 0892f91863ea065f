#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound: mono samples from -1 to 1 at a sample rate.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;

    double Length() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0; }
};

using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
