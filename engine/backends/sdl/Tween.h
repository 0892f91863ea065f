#pragma once

#include <string>

namespace engine::tween {

// How an animator trigger moves its object at `elapsed` seconds after it was set.
struct Pose {
    float scale = 1;      // about the object's pivot
    float rotation = 0;   // degrees, added to the object's own
    float alpha = 1;      // multiplies the colours of the object and its children
    float glow = 0;       // 0..1: a soft halo behind the object
    bool moving = false;  // still changing; false once the tween has come to rest
};

// "spawn": grows in with a small overshoot (0.35 s). "pop": a bounce (0.45 s). "hint": three
// pulses with a wobble and a glow (1.2 s). "close": shrinks out (0.25 s) and stays out.
// Any other name leaves the object at rest.
Pose PoseAt(const std::string& trigger, double elapsed);
// Seconds that a trigger's tween lasts; 0 for names without one.
double Duration(const std::string& trigger);
// A pressed button dips and springs back (0.18 s).
Pose PressPose(double elapsed);

}  // namespace engine::tween
