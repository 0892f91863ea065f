#include "scenes/Clips.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "scenes/ClipWriter.h"

namespace scenes {

namespace {

using Writer = ClipWriter;

// Equal-tempered pitch, in Hz, of a MIDI note number.
double Pitch(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Relative strengths of harmonics 1, 2, 3 and so on; more and stronger upper ones sound brighter.
// Note reads at most eight.
constexpr std::initializer_list<double> kBell = {1.0, 0.35, 0.12, 0.05};
constexpr std::initializer_list<double> kSoft = {1.0, 0.15};
constexpr std::initializer_list<double> kBrass = {1.0, 0.55, 0.35, 0.2, 0.1};

void WriteClick(Writer& w) { w.Note(0, 0.07, 1400, 1100, 1.0, 0.002, 0.012, {1.0, 0.3}); }

void WriteOpen(Writer& w) {
    w.Note(0, 0.4, Pitch(67), Pitch(74), 1.0, 0.05, 0.14, kSoft);
    w.Note(0.08, 0.32, Pitch(74), Pitch(79), 0.6, 0.04, 0.12, kSoft);
}

void WriteDragStart(Writer& w) { w.Note(0, 0.1, 880, 1320, 1.0, 0.004, 0.03, kSoft); }

void WriteSuccess(Writer& w) {
    const int notes[] = {84, 88, 91, 96};  // C6 E6 G6 C7
    for (int i = 0; i < 4; ++i) {
        const double start = i * 0.07;
        w.Note(start, 0.75 - start, Pitch(notes[i]), Pitch(notes[i]), i == 3 ? 1.0 : 0.8, 0.004, 0.18, kBell);
    }
}

void WriteFailure(Writer& w) {
    w.Note(0, 0.2, Pitch(67), Pitch(66), 1.0, 0.02, 0.12, kSoft);
    w.Note(0.17, 0.28, Pitch(64), Pitch(62), 1.0, 0.02, 0.14, kSoft);
}

void WriteHint(Writer& w) {
    const int notes[] = {96, 100, 103, 98, 101, 105, 108};
    for (int i = 0; i < 7; ++i) {
        const double start = i * 0.06;
        w.Note(start, std::min(0.3, 0.7 - start), Pitch(notes[i]), Pitch(notes[i]), 0.7, 0.002, 0.06, {1.0, 0.2});
    }
}

void WriteCelebration(Writer& w) {
    // Three quick rising notes, then a held major chord.
    const int run[] = {72, 76, 79};  // C5 E5 G5
    for (int i = 0; i < 3; ++i) w.Note(i * 0.14, 0.16, Pitch(run[i]), Pitch(run[i]), 0.8, 0.01, 0.2, kBrass);
    const int chord[] = {72, 76, 79, 84};
    for (int note : chord) w.Note(0.44, 1.36, Pitch(note), Pitch(note), 0.5, 0.03, 0.6, kBrass);
    const int sparkle[] = {96, 100, 103, 108};
    for (int i = 0; i < 4; ++i)
        w.Note(0.5 + i * 0.09, 0.3, Pitch(sparkle[i]), Pitch(sparkle[i]), 0.25, 0.002, 0.08, {1.0});
}

void WriteLetterAppear(Writer& w) {
    // A soft pentatonic ripple, up and down; the board stops it when every letter is in.
    const int scale[] = {72, 74, 76, 79, 81, 84, 86, 88, 91, 88, 86, 84, 81, 79, 76, 74, 72, 74, 76, 79};
    for (int i = 0; i < 20; ++i) {
        const double start = i * 0.075;
        w.Note(start, std::min(0.25, 1.6 - start), Pitch(scale[i]), Pitch(scale[i]), 0.6, 0.003, 0.07, {1.0, 0.25});
    }
}

void WriteSplashJingle(Writer& w) {
    // A bright little tune that lands on a ringing chord and fades out by 2.5 s.
    const struct {
        double start;
        int note;
    } tune[] = {{0.00, 79}, {0.16, 84}, {0.32, 88}, {0.48, 91}, {0.72, 88}, {0.88, 91}};
    for (const auto& n : tune) w.Note(n.start, 0.35, Pitch(n.note), Pitch(n.note), 0.8, 0.005, 0.16, kBell);
    const int chord[] = {72, 79, 84, 88, 96};
    for (int note : chord) w.Note(1.1, 1.4, Pitch(note), Pitch(note), 0.45, 0.01, 0.45, kBell);
}

void WriteNewBest(Writer& w) {
    // A drum-roll of rising bells, a fanfare and a long bright chord with sparkles on top.
    for (int i = 0; i < 8; ++i) w.Note(i * 0.06, 0.12, Pitch(72 + 2 * i), Pitch(72 + 2 * i), 0.5, 0.003, 0.05, kBell);
    const int fanfare[] = {79, 84, 88, 91};
    for (int i = 0; i < 4; ++i)
        w.Note(0.5 + i * 0.16, 0.2, Pitch(fanfare[i]), Pitch(fanfare[i]), 0.8, 0.01, 0.12, kBrass);
    const int chord[] = {76, 84, 88, 91, 96};
    for (int note : chord) w.Note(1.15, 1.25, Pitch(note), Pitch(note), 0.4, 0.03, 0.6, kBrass);
    for (int i = 0; i < 6; ++i)
        w.Note(1.2 + i * 0.1, 0.3, Pitch(100 + (i % 3) * 3), Pitch(100 + (i % 3) * 3), 0.25, 0.002, 0.08, {1.0});
}

// A clip whose samples are written when it is first played: the start of the game makes no
// sound's samples, and a sound nobody plays is never made.
engine::ClipRef OnFirstPlay(const char* name, double seconds, float peak, void (*write)(Writer&)) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->sampleRate = Writer::kRate;
    clip->frames = Writer::Frames(seconds);
    clip->make = [seconds, peak, write] {
        Writer w(seconds);
        write(w);
        return w.Scaled(peak);
    };
    return clip;
}

}  // namespace

Clips Clips::Make() {
    return {OnFirstPlay("click", 0.07, 0.6f, WriteClick),
            OnFirstPlay("open", 0.4, 0.55f, WriteOpen),
            OnFirstPlay("drag start", 0.1, 0.5f, WriteDragStart),
            OnFirstPlay("success", 0.75, 0.75f, WriteSuccess),
            OnFirstPlay("failure", 0.45, 0.45f, WriteFailure),
            OnFirstPlay("hint", 0.7, 0.6f, WriteHint),
            OnFirstPlay("celebration", 1.8, 0.8f, WriteCelebration),
            OnFirstPlay("letter appear", 1.6, 0.5f, WriteLetterAppear),
            OnFirstPlay("splash jingle", 2.5, 0.8f, WriteSplashJingle),
            OnFirstPlay("new best", 2.4, 0.8f, WriteNewBest)};
}

// The first call pays for the synthesis of every clip; later calls return the same object.
const Clips& Clips::Get() {
    static const Clips clips = Make();
    return clips;
}

}  // namespace scenes
