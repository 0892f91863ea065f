#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace scenes {

// A clip's samples being written at 44100 Hz: notes are mixed in, then the whole is scaled to a
// safe peak.
class ClipWriter {
public:
    static constexpr int kRate = 44100;

    explicit ClipWriter(double seconds);
    // How many samples a clip of `seconds` holds.
    static std::size_t Frames(double seconds) { return static_cast<std::size_t>(seconds * kRate); }

    // One note from `start` seconds: a frequency gliding from `from` to `to` Hz, the given
    // partials (relative amplitudes of harmonics 1, 2, 3...), a smooth attack and an
    // exponential decay with time constant `decay`, and a short fade at its end.
    void Note(double start, double length, double from, double to, double amplitude, double attack, double decay,
              std::initializer_list<double> partials = {1.0});

    // The samples mixed so far, before the scaling of Finish.
    const std::vector<float>& Samples() const { return samples_; }

    // The samples scaled so that the loudest is at `peak`; the writer is left empty.
    std::vector<float> Scaled(float peak);

private:
    std::vector<float> samples_;
};

}  // namespace scenes
