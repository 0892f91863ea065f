#pragma once

#include "engine/audio/AudioClip.h"

namespace scenes {

// The game's sound effects, synthesised in code (44100 Hz mono), each when first played.
struct Clips {
    engine::ClipRef click;         // a button press
    engine::ClipRef open;          // a window opening
    engine::ClipRef dragStart;     // a drag across the board begins
    engine::ClipRef success;       // a word found
    engine::ClipRef failure;       // a drag that spelled no word
    engine::ClipRef hint;          // a hint's sparkle
    engine::ClipRef celebration;   // a finished board
    engine::ClipRef letterAppear;  // the letters of a new board appearing
    engine::ClipRef splashJingle;  // the brand splash, 2.5 s
    engine::ClipRef newBest;       // a finished board in a new best time

    // Made once, on first use.
    static const Clips& Get();
    // A fresh set, none of it made yet (for measuring the synthesis).
    static Clips Make();
};

}  // namespace scenes
