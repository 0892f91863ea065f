#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The one uniform random source of the app.
class Random {
public:
    explicit Random(std::uint32_t seed) : generator_(seed) {}
    void Seed(std::uint32_t seed) { generator_.seed(seed); }
    // An integer from a to b - 1; a itself when b is not above a.
    int Range(int a, int b);
    // A float from a to b.
    float RangeFloat(float a, float b);
    // A float from 0 to 1.
    float Value() { return RangeFloat(0, 1); }
    // A seed from the clock, for runs without --seed.
    static std::uint32_t ClockSeed();

private:
    std::mt19937 generator_;
};

}  // namespace engine
