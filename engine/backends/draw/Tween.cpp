/*
 * Computes poses purely from a trigger's name and the seconds since it was set, so a caller may
 * sample them at any frame rate. PoseAt divides the time by the trigger's duration to get a
 * progress from 0 to 1, then applies either the fades of calm mode or the full movement. Most
 * tweens end looking as they began, but "close" and "fall" end invisible.
 */
#include "engine/backends/draw/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::tween {

namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kSpawn = 0.35, kPop = 0.45, kHint = 1.2, kClose = 0.25, kPress = 0.18;
constexpr double kCheer = 1.0, kSpin = 0.9, kFall = 1.7;

// Runs from 0 to 1, peaking at about 1.07 near u = 0.61 before it settles.
double EaseOutBack(double u) {
    const double c1 = 1.4, c3 = c1 + 1;
    const double v = u - 1;
    return 1 + c3 * v * v * v + c1 * v * v;
}
// The mirror image: dips to about -0.07 near u = 0.39, so a closing object first swells to 1.07.
double EaseInBack(double u) {
    const double c1 = 1.4, c3 = c1 + 1;
    return c3 * u * u * u - c1 * u * u;
}
}  // namespace

double Duration(const std::string& trigger) {
    if (trigger == "spawn") return kSpawn;
    if (trigger == "pop") return kPop;
    if (trigger == "hint") return kHint;
    if (trigger == "close") return kClose;
    if (trigger == "cheer") return kCheer;
    if (trigger == "spin") return kSpin;
    if (trigger == "fall") return kFall;
    return 0;
}

namespace {
Pose CalmPose(const std::string& trigger, double u, Pose pose) {
    if (trigger == "spawn") {
        pose.alpha = static_cast<float>(u);
    } else if (trigger == "pop") {
        pose.alpha = static_cast<float>(1 - 0.45 * std::sin(u * kPi));
    } else if (trigger == "hint") {
        pose.glow = static_cast<float>(std::sqrt(std::sin(u * kPi)));
    } else if (trigger == "close") {
        pose.alpha = static_cast<float>(1 - u);
        if (u >= 1) pose.scale = pose.alpha = 0;
    } else if (trigger == "fall") {
        // Hidden from the start, so there is nothing left to animate.
        pose.alpha = 0;
        pose.moving = false;
    } else {
        pose.moving = false;  // "cheer" and "spin": at rest
    }
    return pose;
}
}  // namespace

Pose PoseAt(const std::string& trigger, double elapsed, bool calm) {
    Pose pose;
    const double length = Duration(trigger);
    // Also keeps the division below from dividing by 0.
    if (length <= 0) return pose;
    // Progress stays at 1 after the end, which is what keeps "close" and "fall" out.
    const double u = std::clamp(elapsed / length, 0.0, 1.0);
    pose.moving = elapsed < length;
    if (calm) return CalmPose(trigger, u, pose);
    if (trigger == "spawn") {
        pose.scale = static_cast<float>(EaseOutBack(u));
        pose.alpha = static_cast<float>(std::min(1.0, u * 2.5));
    } else if (trigger == "pop") {
        // One full wave that dies away: about 1.29 at u = 0.25, then 0.94 at u = 0.75.
        pose.scale = static_cast<float>(1 + 0.45 * std::sin(u * 2 * kPi) * std::pow(1 - u, 1.5));
    } else if (trigger == "hint") {
        // The absolute value turns one and a half waves into three pulses, the last one weaker:
        // about 1.23 at the first peak, 1.18 at the third.
        pose.scale = static_cast<float>(1 + 0.24 * std::fabs(std::sin(u * 3 * kPi)) * (1 - 0.3 * u));
        pose.rotation = static_cast<float>(9 * std::sin(u * 6 * kPi) * (1 - u));
        // The root makes the glow rise fast: 0.56 already at a tenth of the time.
        pose.glow = static_cast<float>(std::sqrt(std::sin(u * kPi)));
    } else if (trigger == "close") {
        pose.scale = static_cast<float>(std::max(0.0, 1 - EaseInBack(u)));
        pose.alpha = static_cast<float>(1 - u * u);
        if (u >= 1) pose.scale = pose.alpha = 0;
    } else if (trigger == "cheer") {
        const double wave = std::sin(u * 2 * kPi);
        pose.scale = static_cast<float>(1 + 0.06 * std::fabs(wave));
        pose.rotation = static_cast<float>(3.5 * wave);
    } else if (trigger == "spin") {
        const double v = 1 - u;
        // Clockwise, quick at first: 315 degrees are done at half time. The end at -360 looks the
        // same as rest.
        pose.rotation = static_cast<float>(-360 * (1 - v * v * v));
        pose.scale = static_cast<float>(1 + 0.3 * std::sin(u * kPi));
    } else if (trigger == "fall") {
        // Speeds up like a real fall: 525 units at half time, 1500 at the end.
        pose.offset = {static_cast<float>(40 * std::sin(u * 4 * kPi)), static_cast<float>(-(600 * u + 900 * u * u))};
        pose.rotation = static_cast<float>(540 * u);
        pose.alpha = static_cast<float>(u < 0.8 ? 1 : (1 - u) / 0.2);
        if (u >= 1) pose.alpha = 0;
    }
    return pose;
}

Pose PressPose(double elapsed) {
    Pose pose;
    // Outside the press the pose is at rest. Within it, half a sine wave takes the scale down to
    // 0.9 at 0.09 s and back to 1.
    if (elapsed < 0 || elapsed >= kPress) return pose;
    pose.moving = true;
    pose.scale = static_cast<float>(1 - 0.1 * std::sin(elapsed / kPress * kPi));
    return pose;
}

}  // namespace engine::tween
