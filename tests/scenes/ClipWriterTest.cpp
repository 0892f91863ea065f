// The notes of the game's sounds, written with a turning oscillator and a running decay, stay
// within a small tolerance of the same notes written with one sine a partial and one
// exponential a sample (the reference below, the way the sounds were first made).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <vector>

#include "scenes/ClipWriter.h"

namespace {

constexpr int kRate = scenes::ClipWriter::kRate;

// Adds the note into the samples instead of overwriting them, so several notes can share a clip.
// Start and length are in seconds, and anything that would fall beyond the clip is dropped.
void ReferenceNote(std::vector<float>& samples, double start, double length, double from, double to, double amplitude,
                   double attack, double decay, std::initializer_list<double> partials) {
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto count = static_cast<std::size_t>(length * kRate);
    // The closing fade lasts a quarter of the note, capped at 0.03 s: a 0.07 s click fades over
    // 0.0175 s, while a 0.4 s note gets the full 0.03 s.
    const double release = std::min(0.03, length / 4);
    double phase = 0;
    // The second condition cuts late notes. For a note at 0.2 s in a 0.1 s clip, first already
    // lies past the end, so nothing is written.
    for (std::size_t i = 0; i < count && first + i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double frequency = from + (to - from) * (t / length);
        // The phase is summed step by step because the frequency may glide; multiplying the
        // current frequency by t would bend the pitch wrongly. The step comes before the sine, so
        // even the first sample is one step in.
        phase += 2 * std::numbers::pi * frequency / kRate;
        // A quarter sine rises to 1 at the end of the attack and the decay starts from 1, so the
        // two halves meet without a jump.
        double envelope = t < attack ? std::sin(0.5 * std::numbers::pi * t / attack) : std::exp(-(t - attack) / decay);
        if (length - t < release) envelope *= (length - t) / release;
        double value = 0;
        int harmonic = 1;
        // The weights are for harmonics 1, 2, 3 and so on: {1.0, 0.3} gives sin(phase) + 0.3 *
        // sin(2 * phase).
        for (double weight : partials) value += weight * std::sin(phase * harmonic++);
        samples[first + i] += static_cast<float>(amplitude * envelope * value);
    }
}

struct NoteCase {
    const char* what;
    double clip, start, length, from, to, amplitude, attack, decay;
    // Only refers to its array, which lives as long as the table of cases initialised in place. A
    // copy of a case must not outlive that table.
    std::initializer_list<double> partials;
};

TEST(ClipWriterTest, NotesMatchTheSineAndExponentialReference) {
    const NoteCase cases[] = {
        {"a click gliding down", 0.07, 0, 0.07, 1400, 1100, 1.0, 0.002, 0.012, {1.0, 0.3}},
        {"a glide up with a slow attack", 0.4, 0, 0.4, 392, 587.33, 1.0, 0.05, 0.14, {1.0, 0.15}},
        {"a late note cut off by the clip's end", 0.5, 0.3, 0.6, 880, 880, 0.7, 0.002, 0.06, {1.0, 0.2}},
        {"five partials held long", 1.8, 0.44, 1.36, 523.25, 523.25, 0.5, 0.03, 0.6, {1.0, 0.55, 0.35, 0.2, 0.1}},
        {"a high bell", 2.5, 1.1, 1.4, 2093, 2093, 0.45, 0.01, 0.45, {1.0, 0.35, 0.12, 0.05}},
        {"a note past the clip's end", 0.1, 0.2, 0.1, 440, 440, 1.0, 0.01, 0.1, {1.0}},
    };
    for (const NoteCase& c : cases) {
        std::vector<float> expected(static_cast<std::size_t>(c.clip * kRate), 0.0f);
        ReferenceNote(expected, c.start, c.length, c.from, c.to, c.amplitude, c.attack, c.decay, c.partials);
        scenes::ClipWriter writer(c.clip);
        writer.Note(c.start, c.length, c.from, c.to, c.amplitude, c.attack, c.decay, c.partials);
        const std::vector<float>& made = writer.Samples();
        ASSERT_EQ(made.size(), expected.size()) << c.what;
        float largest = 0;
        std::size_t at = 0;
        for (std::size_t i = 0; i < made.size(); ++i)
            if (std::abs(made[i] - expected[i]) > largest) largest = std::abs(made[i] - expected[i]), at = i;
        EXPECT_LT(largest, 1e-6f) << c.what << ", sample " << at;
    }
}

}  // namespace
