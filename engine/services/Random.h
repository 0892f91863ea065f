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
    //
    // Inline and without a distribution object: the placement asks for millions of these. It
    // draws exactly as the standard library's uniform integer distribution does over a 32-bit
    // generator (a multiply into 64 bits, the low half compared with a threshold to reject
    // the few biased draws), so a seed gives the same boards as before.
    int Range(int a, int b) {
        if (b <= a) return a;
        const auto range = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - a);
        std::uint64_t product = std::uint64_t{generator_()} * range;
        auto low = static_cast<std::uint32_t>(product);
        if (low < range) {
            const std::uint32_t threshold = (0u - range) % range;
            while (low < threshold) {
                product = std::uint64_t{generator_()} * range;
                low = static_cast<std::uint32_t>(product);
            }
        }
        return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(product >> 32));
    }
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
