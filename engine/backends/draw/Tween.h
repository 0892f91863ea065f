#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine::tween {

// How an animator trigger moves its object at `elapsed` seconds after it was set.
struct Pose {
    float scale = 1;      // about the object's pivot
    float rotation = 0;   // degrees, added to the object's own
    float alpha = 1;      // multiplies the colours of the object and its children
    float glow = 0;       // 0..1: a soft halo behind the object
    Vec2 offset{};        // canvas units, moves the object (and its children)
    bool moving = false;  // still changing; false once the tween has come to rest
};

// "spawn": grows in with a small overshoot (0.35 s). "pop": a bounce (0.45 s). "hint": three
// pulses with a wobble and a glow (1.2 s). "close": shrinks out (0.25 s) and stays out.
// "cheer": two small happy bumps with a sway, for a big card (1 s; at most 6 % larger and
// 3.5 degrees turned). "spin": a full turn with a swell (0.9 s). "fall": drops 1500 units,
// fluttering and tumbling, and fades out at the bottom (1.7 s; stays out).
// Any other name leaves the object at rest.
// Calm (reduced motion) keeps them to fades: "spawn" fades in, "pop" and "hint" dip and come
// back, "close" fades out; "cheer" and "spin" rest, and "fall" hides its object.
Pose PoseAt(const std::string& trigger, double elapsed, bool calm = false);
// Seconds that a trigger's tween lasts; 0 for names without one.
double Duration(const std::string& trigger);
// A pressed button dips and springs back (0.18 s).
Pose PressPose(double elapsed);

}  // namespace engine::tween
