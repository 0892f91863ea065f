// A headless sound source plays for its clip's length on the game clock.
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/App.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "tests/engine/TestApp.h"

namespace enginetest {
namespace {

// 500 samples at 1000 a second make half a second; they are silent, as only the length matters
// here.
engine::ClipRef HalfSecondClip() {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "pop";
    clip->sampleRate = 1000;
    clip->samples.assign(500, 0.0f);
    return clip;
}

class AudioSourceTest : public EngineTest {
protected:
    void SetUp() override {
        // The source is added once the scene is loaded, and the scene owns it; the test keeps a
        // plain pointer.
        source = Load([](engine::Scene& s) { s.CreateRoot("Speaker"); }).Root(0)->AddComponent<engine::AudioSource>();
        source->clip = HalfSecondClip();
    }
    engine::AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, ASourceStopsPlayingOnceItsClipLengthHasPassedOnTheGameClock) {
    EXPECT_DOUBLE_EQ(source->clip->Length(), 0.5);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // The first argument is game time and the second real time.
    app.Step(0.0, 5.0);  // real time alone does not move it on
    EXPECT_TRUE(source->IsPlaying());
    app.Step(0.3, 0.3);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->PlayTime(), 0.3, 1e-12);
    // 0.3 + 0.2 reaches the clip's 0.5 s exactly, and at that moment the source already counts as
    // stopped.
    app.Step(0.2, 0.2);
    EXPECT_FALSE(source->IsPlaying());

    source->Play();  // playing again starts from the beginning
    // 0.4 s is within the clip only if the play time was reset; carried on from 0.5 s it would be
    // over.
    app.Step(0.4, 0.4);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, StopLoopAndAMissingClip) {
    source->Play();
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());

    source->loop = true;
    source->Play();
    // Six times the clip's length.
    app.Step(3.0, 3.0);
    EXPECT_TRUE(source->IsPlaying()) << "a looping source plays on";

    source->SetVolume(0.25f);
    EXPECT_FLOAT_EQ(source->Volume(), 0.25f);

    source->Stop();
    // The loop flag is still set, so this shows that even a looping source does not play without a
    // clip.
    source->clip.reset();
    source->Play();
    EXPECT_FALSE(source->IsPlaying()) << "nothing to play";
}

}  // namespace
}  // namespace enginetest
