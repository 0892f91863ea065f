// The random source: half-open ranges and repeatable seeds.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include "engine/app/App.h"
#include "engine/backends/headless/HeadlessPlatform.h"
#include "engine/services/Random.h"
#include "tests/engine/TestApp.h"

namespace enginetest {
namespace {

TEST(RandomTest, RangeIsHalfOpenAndCoversEveryValue) {
    // The fixed seed makes the draws repeatable, so whether 2000 of them hit all five values is
    // not left to chance.
    engine::Random random(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = random.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    for (int i = 0; i < 50; ++i) ASSERT_EQ(random.Range(4, 5), 4);
}

TEST(RandomTest, AnEmptyRangeGivesItsStart) {
    engine::Random random(7);
    EXPECT_EQ(random.Range(6, 6), 6);
    // A reversed range counts as empty too. It needs its own handling, as the standard
    // distribution does not allow an upper bound below the lower one.
    EXPECT_EQ(random.Range(6, 2), 6);
    EXPECT_FLOAT_EQ(random.RangeFloat(1.5f, 1.5f), 1.5f);
}

// Range draws as the standard uniform integer distribution over the same generator, so the
// boards of a seed stay what they were before Range was written out by hand.
TEST(RandomTest, RangeDrawsAsTheStandardDistribution) {
    // `a` is included and `b` is not. The last range spans 4294967295 values, more than an int can
    // count, so its width has to be computed unsigned.
    const struct {
        int a, b;
    } ranges[] = {{0, 2}, {0, 15}, {-3, 4}, {0, 225}, {1, 1000003}, {0, 1 << 30}, {-2147483647 - 1, 2147483647}};
    for (std::uint32_t seed : {1u, 7u, 1234u, 4000000000u}) {
        for (const auto& r : ranges) {
            engine::Random ours(seed);
            std::mt19937 theirs(seed);
            for (int i = 0; i < 500; ++i) {
                // The standard distribution includes its upper bound, hence `r.b - 1`. Both
                // generators run on through the 500 draws, so using one number more or less than
                // the standard would put later draws out of step.
                const int expected = std::uniform_int_distribution<int>(r.a, r.b - 1)(theirs);
                ASSERT_EQ(ours.Range(r.a, r.b), expected) << "seed " << seed << " range " << r.a << ".." << r.b;
            }
        }
    }
}

std::vector<int> Draws(engine::Random& random) {
    std::vector<int> draws;
    for (int i = 0; i < 64; ++i) draws.push_back(random.Range(0, 1000));
    return draws;
}

TEST(RandomTest, TheSameSeedGivesTheSameSequenceInEveryApp) {
    engine::AppOptions options = TestOptions();
    options.seed = 1234;
    std::vector<int> first, second, other;
    {
        // Each app lives in its own block, so it is gone before the next one is made and Rng()
        // draws from the current app's generator.
        engine::App app(options, std::make_unique<engine::HeadlessPlatform>());
        first = Draws(engine::Rng());
    }
    {
        engine::App app(options, std::make_unique<engine::HeadlessPlatform>());
        second = Draws(engine::Rng());
    }
    options.seed = 1235;
    {
        engine::App app(options, std::make_unique<engine::HeadlessPlatform>());
        other = Draws(engine::Rng());
    }
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);

    engine::Random reseeded(99);
    const auto before = Draws(reseeded);
    // Seeding again after 64 draws must restart the sequence from its beginning, not continue it.
    reseeded.Seed(99);
    EXPECT_EQ(Draws(reseeded), before);
}

}  // namespace
}  // namespace enginetest
