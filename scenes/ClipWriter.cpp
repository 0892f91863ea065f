#include "scenes/ClipWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace scenes {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Every so many samples the oscillator and the decay are set from their closed forms again,
// so the rounding of the running products never builds up.
constexpr std::size_t kResyncEvery = 64;
constexpr std::size_t kMaxPartials = 8;

}  // namespace

ClipWriter::ClipWriter(double seconds) : samples_(Frames(seconds), 0.0f) {}

// The phase of sample i is the sum of the steps up to and including i, and the step grows by
// the same amount each sample (a linear glide): step(i) = a + b i, phase(i) = (i + 1) a +
// b i (i + 1) / 2. The oscillator is the unit vector at that phase, turned by the step's own
// unit vector each sample, which is turned in turn by b; harmonic h is the h-th power of the
// oscillator. The decay exp(-(t - attack) / decay) is likewise a constant factor per sample.
void ClipWriter::Note(double start, double length, double from, double to, double amplitude, double attack,
                      double decay, std::initializer_list<double> partials) {
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto count = static_cast<std::size_t>(length * kRate);
    if (first >= samples_.size()) return;
    const std::size_t end = std::min(count, samples_.size() - first);
    const double release = std::min(0.03, length / 4);

    double weights[kMaxPartials] = {};
    std::size_t harmonics = 0;
    for (double weight : partials)
        if (harmonics < kMaxPartials) weights[harmonics++] = weight;

    const double a = kTwoPi * from / kRate;
    const double b = kTwoPi * (to - from) / (static_cast<double>(kRate) * kRate * length);
    const double bx = std::cos(b), by = std::sin(b);
    const double decayFactor = std::exp(-1.0 / (decay * kRate));

    double zx = 1, zy = 0;  // the oscillator
    double rx = 1, ry = 0;  // the next sample's step
    double falling = 1;     // exp(-(t - attack) / decay)
    float* out = samples_.data() + first;
    for (std::size_t i = 0; i < end; ++i) {
        const double t = static_cast<double>(i) / kRate;
        if (i % kResyncEvery == 0) {
            const double n = static_cast<double>(i);
            const double phase = (n + 1) * a + b * n * (n + 1) / 2;
            zx = std::cos(phase), zy = std::sin(phase);
            const double step = a + b * (n + 1);
            rx = std::cos(step), ry = std::sin(step);
            falling = std::exp(-(t - attack) / decay);
        } else {
            const double x = zx * rx - zy * ry;
            zy = zx * ry + zy * rx;
            zx = x;
            const double sx = rx * bx - ry * by;
            ry = rx * by + ry * bx;
            rx = sx;
            falling *= decayFactor;
        }
        double envelope = t < attack ? std::sin(0.5 * std::numbers::pi * t / attack) : falling;
        if (length - t < release) envelope *= (length - t) / release;
        double value = weights[0] * zy;
        double hx = zx, hy = zy;
        for (std::size_t h = 1; h < harmonics; ++h) {
            const double x = hx * zx - hy * zy;
            hy = hx * zy + hy * zx;
            hx = x;
            value += weights[h] * hy;
        }
        out[i] += static_cast<float>(amplitude * envelope * value);
    }
}

std::vector<float> ClipWriter::Scaled(float peak) {
    float highest = 0;
    for (float s : samples_) highest = std::max(highest, std::abs(s));
    // Clamped as well, so rounding in the scale never lifts a sample past the peak.
    if (highest > 0)
        for (float& s : samples_) s = std::clamp(s * (peak / highest), -peak, peak);
    return std::move(samples_);
}

}  // namespace scenes
