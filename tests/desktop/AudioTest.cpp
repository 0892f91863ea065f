/*
 * Plays generated tones through AudioSource components in a full App on the SDL platform, and
 * checks which voices they get and what the mix sounds like. Start() builds the app with a scene
 * holding one object, and Source() adds sources to it. Voice checks read the backend right after a
 * call on a source. Mix checks start without a device and pull the samples by hand, so they
 * control how much sound passes between two changes. A destroyed source needs an App::Step()
 * before the next pull.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/app/App.h"
#include "engine/audio/AudioSource.h"
#include "engine/backends/sdl/SdlPlatform.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/services/Log.h"

namespace {

// The mix pulled from a device-less backend, with what a listener would hear as clicks: the
// largest step between neighbouring samples.
struct Mix {
    float peak = 0;
    float lastPeak = 0;  // of the latest pull
    float largestStep = 0;
    // Kept from one pull to the next, so a jump at the seam between two pulls counts too. The
    // initial 0 makes the very first sample count as a step from silence.
    float previous = 0;

    void Pull(engine::SdlAudio& audio, double seconds) {
        const int frames = static_cast<int>(seconds * engine::SdlAudio::kRate);
        // Two interleaved samples per frame; only the first of each pair is measured below.
        std::vector<float> out(2 * static_cast<std::size_t>(frames));
        audio.Render(out.data(), frames);
        lastPeak = 0;
        for (int i = 0; i < frames; ++i) {
            const float s = out[2 * static_cast<std::size_t>(i)];
            largestStep = std::max(largestStep, std::abs(s - previous));
            previous = s;
            lastPeak = std::max(lastPeak, std::abs(s));
        }
        peak = std::max(peak, lastPeak);
    }
};

// A sine of amplitude 0.5 advancing 0.05 radians a sample, about 175 Hz at this rate. Half a
// second gives 11025 samples.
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
    // Runs before each test and overwrites the variable, so a driver name set by an earlier test
    // does not carry over.
    Sound() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

    std::unique_ptr<engine::App> Start(bool device = true) {
        auto platform = std::make_unique<engine::SdlPlatform>(engine::FontFiles{}, device);
        // Taken before the move, which leaves the local pointer null. It may be used only while
        // the returned app is alive.
        sdl = platform.get();
        auto app = std::make_unique<engine::App>(engine::AppOptions{}, std::move(platform));
        app->Scenes().Register("Demo", [](engine::Scene& scene) { scene.CreateRoot("Speaker"); });
        app->Scenes().LoadNow("Demo");
        return app;
    }
    // Each call adds another component to the same object, so several sources can play side by
    // side. The scene must be loaded first.
    engine::AudioSource* Source(engine::App& app, engine::ClipRef clip) {
        auto* source = app.Scenes().FindActive("Speaker")->AddComponent<engine::AudioSource>();
        source->clip = std::move(clip);
        return source;
    }

    engine::SdlPlatform* sdl = nullptr;
};

TEST_F(Sound, EachSourcePlaysOnAVoiceOfItsOwn) {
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
    music->Play();
    const int a = audio.VoiceOf(*effect), b = audio.VoiceOf(*again), m = audio.VoiceOf(*music);
    EXPECT_GE(a, 0);
    EXPECT_GE(b, 0);
    EXPECT_GE(m, 0);
    EXPECT_NE(a, b);
    EXPECT_NE(m, a);
    // Three sources are playing, but two of them share one clip.
    EXPECT_EQ(audio.ConvertedClips(), 2u) << "a clip is converted once, whoever plays it";

    music->Stop();
    EXPECT_EQ(audio.VoiceOf(*music), -1);
    effect->Play();
    EXPECT_GE(audio.VoiceOf(*effect), 0);
    EXPECT_NE(audio.VoiceOf(*effect), a) << "a replay starts afresh while the old sound fades";
}

TEST_F(Sound, ADestroyedSourceFadesToSilence) {
    auto app = Start(false);
    engine::SdlAudio& audio = sdl->Audio();
    auto* effect = Source(*app, Tone("beep", 2));
    effect->Play();
    Mix mix;
    mix.Pull(audio, 0.05);
    // The tone peaks at 0.5. Without proof that it sounded, the silence checked below would mean
    // nothing.
    EXPECT_GT(mix.peak, 0.3f);
    engine::Destroy(effect);
    app->Step();
    // This pull takes in the fade. lastPeak restarts with each pull, so the check below covers
    // only the next 20 ms, which must be silent throughout.
    mix.Pull(audio, 0.01);
    mix.Pull(audio, 0.02);
    EXPECT_EQ(audio.SoundingVoices(), 0u);
    EXPECT_LT(mix.lastPeak, 1e-6f) << "silent once faded";
}

// Every way a sound changes level (stop, replay, volume, destruction), on a loud low tone
// whose own steps are tiny: any jump in the mix is the mixer's.
TEST_F(Sound, StartingStoppingAndSwitchingNeverJump) {
    auto app = Start(false);
    engine::SdlAudio& audio = sdl->Audio();
    auto low = std::make_shared<engine::AudioClip>();
    low->name = "low";
    low->sampleRate = 44100;
    // A cosine starts at its peak, so a start without a fade would show as a jump of 0.9. The
    // uneven pull lengths below make the changes fall at varied points of the wave.
    for (int i = 0; i < 44100; ++i) low->samples.push_back(0.9f * static_cast<float>(std::cos(i * 0.02)));
    auto* a = Source(*app, low);
    auto* b = Source(*app, low);
    Mix mix;
    a->Play();
    mix.Pull(audio, 0.0371);
    b->Play();
    mix.Pull(audio, 0.0213);
    a->Play();  // replayed mid-sound
    mix.Pull(audio, 0.0419);
    b->SetVolume(0.1f);
    mix.Pull(audio, 0.0307);
    a->Stop();
    mix.Pull(audio, 0.0277);
    engine::Destroy(b);
    app->Step();
    mix.Pull(audio, 0.05);
    EXPECT_GT(mix.peak, 0.8f);
    // At full volume the tone moves by at most 0.9 * 0.02 = 0.018 from one sample to the next,
    // 0.036 for two voices together, so the limit leaves little room for a click.
    EXPECT_LT(mix.largestStep, 0.06f);
}

TEST_F(Sound, WithoutAnAudioDeviceOneWarningAndSilence) {
    // Replaces the driver chosen by the fixture's constructor, and must come before Start(), which
    // creates the platform.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // Created before Start() so that a warning given during startup is counted as well.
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
