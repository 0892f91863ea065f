/*
 * Samples poses by trigger name and seconds since the trigger, and checks the scale, alpha, glow,
 * rotation and offset found there. Tests of a curve's shape step through time and keep the highest
 * or lowest value, so they pin bounds and leave the exact curve free. Tests of its end ask for a
 * time past the duration and expect a pose that no longer moves. A third argument of true asks for
 * the calm poses.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/backends/draw/Tween.h"

namespace {

using engine::tween::PoseAt;

TEST(Tween, SpawnGrowsInOvershootsAndSettles) {
    EXPECT_NEAR(PoseAt("spawn", 0).scale, 0, 1e-4);
    float peak = 0;
    // Samples 5 ms apart find the peak, which must land between 1.02 and 1.15; starting from 0
    // works because the scale itself grows from 0.
    for (double t = 0; t < 0.35; t += 0.005) peak = std::max(peak, PoseAt("spawn", t).scale);
    EXPECT_GT(peak, 1.02f);  // a small overshoot
    EXPECT_LT(peak, 1.15f);
    const auto rest = PoseAt("spawn", 0.5);
    EXPECT_FLOAT_EQ(rest.scale, 1);
    EXPECT_FLOAT_EQ(rest.alpha, 1);
    EXPECT_FALSE(rest.moving);
    EXPECT_TRUE(PoseAt("spawn", 0.1).moving);
}

TEST(Tween, EveryTriggerEndsWhereItShould) {
    struct Case {
        const char* trigger;
        double during;
        float endScale;
        float endAlpha;
    };
    // In this table only close rests at scale 0 and alpha 0; the other rows come back to 1. The
    // sample time is chosen per row because the scale must differ from 1 at that moment, and a
    // bouncing curve passes through 1 on its way.
    for (const Case& c : {Case{"pop", 0.1, 1, 1}, Case{"hint", 0.3, 1, 1}, Case{"close", 0.1, 0, 0},
                          Case{"spawn", 0.1, 1, 1}, Case{"cheer", 0.25, 1, 1}, Case{"spin", 0.3, 1, 1}}) {
        SCOPED_TRACE(c.trigger);
        const auto during = PoseAt(c.trigger, c.during);
        EXPECT_TRUE(during.moving);
        EXPECT_NE(during.scale, 1.0f);
        const auto after = PoseAt(c.trigger, engine::tween::Duration(c.trigger) + 5);
        EXPECT_FALSE(after.moving);
        EXPECT_NEAR(after.scale, c.endScale, 1e-4);
        EXPECT_NEAR(after.alpha, c.endAlpha, 1e-4);
        EXPECT_NEAR(after.glow, 0, 1e-3);
    }
}

TEST(Tween, ConfettiFallsTumblingAndFadesOutAtTheBottom) {
    EXPECT_NEAR(PoseAt("fall", 0).offset.y, 0, 1e-4);
    EXPECT_FLOAT_EQ(PoseAt("fall", 0).alpha, 1);
    // Downwards is negative and the fall starts at 0, so a start value of 1 lets the first sample,
    // at 0.05, count as lower.
    float previous = 1;
    for (double t = 0.05; t < 1.7; t += 0.05) {
        const auto pose = PoseAt("fall", t);
        EXPECT_LT(pose.offset.y, previous) << "always downwards, at " << t;
        previous = pose.offset.y;
        EXPECT_TRUE(pose.moving);
    }
    const auto end = PoseAt("fall", 3);
    EXPECT_NEAR(end.offset.y, -1500, 1e-3);
    EXPECT_FLOAT_EQ(end.alpha, 0);
    EXPECT_FALSE(end.moving);
}

// The card's sway is small enough that a card nearly as wide as the screen stays on it.
TEST(Tween, CheerStaysGentle) {
    for (double t = 0; t < 1.0; t += 0.01) {
        const auto pose = PoseAt("cheer", t);
        EXPECT_LE(pose.scale, 1.06f + 1e-5f);
        EXPECT_LE(std::abs(pose.rotation), 3.5f + 1e-5f);
    }
}

TEST(Tween, PopBouncesAboveAndBelowRest) {
    // Both extremes start at the rest scale of 1, so each moves only when a sample really goes
    // past rest on its side.
    float high = 1, low = 1;
    for (double t = 0; t < 0.45; t += 0.005) {
        high = std::max(high, PoseAt("pop", t).scale);
        low = std::min(low, PoseAt("pop", t).scale);
    }
    EXPECT_GT(high, 1.2f);
    EXPECT_LT(low, 0.99f);
    EXPECT_GT(low, 0.8f);
}

TEST(Tween, HintGlowsAndPulsesForAboutASecond) {
    EXPECT_GT(PoseAt("hint", 0.6).glow, 0.9f);
    EXPECT_GT(engine::tween::Duration("hint"), 0.9);
    EXPECT_LT(engine::tween::Duration("hint"), 1.5);
    float high = 1;
    for (double t = 0; t < 1.2; t += 0.01) high = std::max(high, PoseAt("hint", t).scale);
    EXPECT_GT(high, 1.15f);
}

TEST(Tween, UnknownTriggersAndPressesAfterTheirTimeRest) {
    // A name with no tween gives the resting pose, not an error.
    const auto unknown = PoseAt("wiggle", 0.1);
    EXPECT_FLOAT_EQ(unknown.scale, 1);
    EXPECT_FALSE(unknown.moving);
    EXPECT_LT(engine::tween::PressPose(0.09).scale, 0.95f);
    EXPECT_FLOAT_EQ(engine::tween::PressPose(1).scale, 1);
    EXPECT_FALSE(engine::tween::PressPose(1).moving);
}

// Calm play: every trigger only fades; nothing grows, turns, sways or falls, and confetti
// is not drawn at all.
TEST(Tween, CalmKeepsEveryTriggerToFades) {
    for (const char* trigger : {"spawn", "pop", "hint", "close", "cheer", "spin", "fall"}) {
        float lowest = 1;
        for (double t = 0; t < engine::tween::Duration(trigger); t += 0.01) {
            const auto pose = PoseAt(trigger, t, true);
            EXPECT_FLOAT_EQ(pose.rotation, 0) << trigger << " at " << t;
            EXPECT_FLOAT_EQ(pose.offset.x, 0) << trigger;
            EXPECT_FLOAT_EQ(pose.offset.y, 0) << trigger;
            EXPECT_FLOAT_EQ(pose.scale, 1) << trigger << " at " << t;
            lowest = std::min(lowest, pose.alpha);
        }
        // The comparison below works both ways: these four must dip under alpha 0.7 at some
        // sample, while hint, cheer and spin must stay at or above it throughout.
        const bool fades = std::string(trigger) == "spawn" || std::string(trigger) == "pop" ||
                           std::string(trigger) == "close" || std::string(trigger) == "fall";
        EXPECT_EQ(lowest < 0.7f, fades) << trigger;
    }
    EXPECT_FLOAT_EQ(PoseAt("fall", 0.5, true).alpha, 0) << "no confetti";
    EXPECT_FALSE(PoseAt("cheer", 0.5, true).moving);
    EXPECT_GT(PoseAt("hint", 0.6, true).glow, 0.9f) << "the hint still glows";
}

}  // namespace
