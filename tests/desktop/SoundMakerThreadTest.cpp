// A clip not made yet is made off the frame that plays it: Play returns at once, the voice
// starts once the clip is ready, and a source stopped before then stays silent.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <thread>

#include "engine/app/App.h"
#include "engine/audio/AudioSource.h"
#include "engine/backends/sdl/SdlPlatform.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace {

class SoundMakerThreadTest : public ::testing::Test {
protected:
    SoundMakerThreadTest() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        auto made = std::make_unique<engine::SdlPlatform>(engine::FontFiles{}, true);
        platform = made.get();
        app = std::make_unique<engine::App>(engine::AppOptions{}, std::move(made));
        app->Scenes().Register("Demo", [](engine::Scene& scene) { scene.CreateRoot("Speaker"); });
        app->Scenes().LoadNow("Demo");
    }

    // A clip whose making waits for `release` (at most 10 s, so a Play that waited for it
    // shows as a failure, not a hang).
    engine::ClipRef HeldClip(std::shared_future<void> release) {
        auto clip = std::make_shared<engine::AudioClip>();
        clip->name = "held";
        clip->frames = 4410;
        clip->make = [release, frames = clip->frames] {
            release.wait_for(std::chrono::seconds(10));
            return std::vector<float>(frames, 0.25f);
        };
        return clip;
    }

    engine::AudioSource* Source(engine::ClipRef clip) {
        auto* source = app->Scenes().FindActive("Speaker")->AddComponent<engine::AudioSource>();
        source->clip = std::move(clip);
        return source;
    }

    // Waits (up to 5 s) for the clip's conversion.
    bool Converted(std::size_t clips) {
        for (int i = 0; i < 500 && platform->Audio().ConvertedClips() < clips; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return platform->Audio().ConvertedClips() >= clips;
    }

    engine::SdlPlatform* platform = nullptr;
    std::unique_ptr<engine::App> app;
};

TEST_F(SoundMakerThreadTest, APlayedClipStartsOnceMadeWithoutHoldingThePlayer) {
    ASSERT_TRUE(platform->Audio().Available());
    std::promise<void> release;
    const auto clip = HeldClip(release.get_future().share());
    auto* first = Source(clip);
    auto* second = Source(clip);
    auto* stopped = Source(clip);
    const auto before = std::chrono::steady_clock::now();
    first->Play();
    second->Play();
    stopped->Play();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5)) << "Play waited for the making";
    EXPECT_EQ(platform->Audio().VoiceOf(*first), -1) << "not made yet";
    stopped->Stop();
    second->SetVolume(0.5f);
    release.set_value();

    ASSERT_TRUE(Converted(1));
    // The voices start on the maker thread right after the conversion is kept.
    int a = -1, b = -1;
    for (int i = 0; i < 500 && (a < 0 || b < 0); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        a = platform->Audio().VoiceOf(*first);
        b = platform->Audio().VoiceOf(*second);
    }
    EXPECT_GE(a, 0);
    EXPECT_GE(b, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(platform->Audio().VoiceOf(*stopped), -1) << "stopped before its clip was made";
    EXPECT_EQ(platform->Audio().SoundingVoices(), 2u);

    first->Play();  // made now: straight onto a fresh voice
    EXPECT_GE(platform->Audio().VoiceOf(*first), 0);
    EXPECT_NE(platform->Audio().VoiceOf(*first), a);
}

TEST_F(SoundMakerThreadTest, AHeldMakerMakesNothingUntilLetGo) {
    std::promise<void> release;
    release.set_value();  // the making itself does not wait
    const std::shared_future<void> made = release.get_future().share();
    auto* held = Source(HeldClip(made));
    auto* stopped = Source(HeldClip(made));
    platform->Audio().HoldMaking(true);
    held->Play();
    stopped->Play();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(platform->Audio().ConvertedClips(), 0u) << "made while held";
    stopped->Stop();
    platform->Audio().HoldMaking(false);
    ASSERT_TRUE(Converted(2));
    int voice = -1;
    for (int i = 0; i < 500 && voice < 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        voice = platform->Audio().VoiceOf(*held);
    }
    EXPECT_GE(voice, 0) << "its voice starts once made";
    EXPECT_EQ(platform->Audio().VoiceOf(*stopped), -1) << "stopped while held";
}

TEST_F(SoundMakerThreadTest, QuittingWhileAClipIsMadeEndsCleanly) {
    std::promise<void> release;
    auto* source = Source(HeldClip(release.get_future().share()));
    source->Play();
    std::thread later([&release] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        release.set_value();
    });
    app.reset();  // joins the maker thread, which starts no voice on a closed device
    later.join();
    SUCCEED();
}

}  // namespace
