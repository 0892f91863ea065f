#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace {

// A clip made on demand is made once, by its first Samples(), from whichever thread asks
// first; its length is known before.
TEST(AudioClipThreadTest, AClipMadeOnDemandIsMadeOnceOnFirstUse) {
    std::atomic<int> made{0};
    engine::AudioClip clip;
    clip.sampleRate = 100;
    clip.frames = 50;
    clip.make = [&made] {
        ++made;
        return std::vector<float>(50, 0.25f);
    };
    EXPECT_DOUBLE_EQ(clip.Length(), 0.5);
    EXPECT_EQ(made, 0);
    std::vector<std::thread> players;
    for (int i = 0; i < 4; ++i) players.emplace_back([&clip] { EXPECT_EQ(clip.Samples().size(), 50u); });
    for (std::thread& player : players) player.join();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(clip.Samples().front(), 0.25f);
    EXPECT_EQ(made, 1);
}

TEST(AudioClipTest, SamplesGivenAtOnceAreTheClip) {
    engine::AudioClip clip;
    clip.sampleRate = 10;
    clip.samples = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f};
    EXPECT_EQ(clip.Frames(), 5u);
    EXPECT_DOUBLE_EQ(clip.Length(), 0.5);
    EXPECT_EQ(&clip.Samples(), &clip.samples);
}

}  // namespace
