/*
 * Draws floats through the standard distribution and takes seeds from the steady clock.
 */
#include "engine/services/Random.h"

#include <chrono>

namespace engine {

float Random::RangeFloat(float a, float b) {
    // The distribution requires a not above b.
    if (b <= a) return a;
    return std::uniform_real_distribution<float>(a, b)(generator_);
}

std::uint32_t Random::ClockSeed() {
    return static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace engine
