#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/app/App.h"
#include "engine/audio/AudioSource.h"
#include "engine/backends/sdl/SdlPlatform.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/services/Log.h"

namespace {

engine::ClipRef Tone(const char* name, double seconds) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->sampleRate = 22050;
    clip->samples.resize(static_cast<std::size_t>(seconds * clip->sampleRate));
    for (std::size_t i = 0; i < clip->samples.size(); ++i)
        clip->samples[i] = 0.5f * static_cast<float>(std::sin(i * 0.05));
    return clip;
}

// The real platform with SDL's dummy audio driver: a device that plays into nothing.
class Sound : public ::testing::Test {
protected:
    Sound() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

    std::unique_ptr<engine::App> Start() {
        auto platform = std::make_unique<engine::SdlPlatform>(engine::FontFiles{});
        sdl = platform.get();
        auto app = std::make_unique<engine::App>(engine::AppOptions{}, std::move(platform));
        app->Scenes().Register("Demo", [](engine::Scene& scene) { scene.CreateRoot("Speaker"); });
        app->Scenes().LoadNow("Demo");
        return app;
    }
    engine::AudioSource* Source(engine::App& app, engine::ClipRef clip) {
        auto* source = app.Scenes().FindActive("Speaker")->AddComponent<engine::AudioSource>();
        source->clip = std::move(clip);
        return source;
    }

    engine::SdlPlatform* sdl = nullptr;
};

TEST_F(Sound, EachSourcePlaysOnAChannelOfItsOwnAtItsVolume) {
    auto app = Start();
    engine::SdlAudio& audio = sdl->Audio();
    ASSERT_TRUE(audio.Available());
    const auto clip = Tone("beep", 0.5);
    auto* effect = Source(*app, clip);
    auto* again = Source(*app, clip);
    auto* music = Source(*app, Tone("music", 2));
    music->loop = true;

    effect->SetVolume(0.5f);
    effect->Play();
    again->Play();
    music->SetVolume(0.25f);
    music->Play();
    const int a = audio.ChannelOf(*effect), b = audio.ChannelOf(*again), m = audio.ChannelOf(*music);
    EXPECT_GE(a, 0);
    EXPECT_GE(b, 0);
    EXPECT_GE(m, 0);
    EXPECT_NE(a, b);
    EXPECT_NE(m, a);
    EXPECT_NE(m, b);
    EXPECT_EQ(audio.ConvertedClips(), 2u) << "a clip is converted once, whoever plays it";
    EXPECT_EQ(Mix_Volume(a, -1), 64);
    EXPECT_EQ(Mix_Volume(m, -1), 32);
    EXPECT_TRUE(Mix_Playing(m));

    music->SetVolume(1);
    EXPECT_EQ(Mix_Volume(m, -1), MIX_MAX_VOLUME);
    music->Stop();
    EXPECT_EQ(audio.ChannelOf(*music), -1);
    EXPECT_FALSE(Mix_Playing(m));
    effect->Play();
    EXPECT_EQ(audio.ChannelOf(*effect), a) << "a replay keeps its channel";
}

TEST_F(Sound, ADestroyedSourceFallsSilent) {
    auto app = Start();
    auto* effect = Source(*app, Tone("beep", 2));
    effect->Play();
    const int channel = sdl->Audio().ChannelOf(*effect);
    ASSERT_GE(channel, 0);
    engine::Destroy(effect);
    app->Step();
    EXPECT_FALSE(Mix_Playing(channel));
}

TEST_F(Sound, WithoutAnAudioDeviceOneWarningAndSilence) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::LogCapture log;
    auto app = Start();
    EXPECT_FALSE(sdl->Audio().Available());
    auto* effect = Source(*app, Tone("beep", 0.2));
    effect->Play();
    effect->SetVolume(0.3f);
    effect->Stop();
    effect->Play();
    int warnings = 0;
    for (const auto& line : log.Lines()) warnings += line.level == engine::LogLevel::Warning;
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(effect->IsPlaying()) << "the game goes on as if it sounded";
}

}  // namespace
