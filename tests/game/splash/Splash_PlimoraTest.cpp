/*
 * Plays a splash scene in a headless app and measures when the next scene takes over. Start
 * registers and loads a scene whose jingle has a chosen length, and RunUntilNext steps the frames
 * and returns the game time of the switch. The switch has to wait for both the jingle's length and
 * the background load, whichever takes longer. The last two tests call the animation's sound hook
 * directly and compare the volume with and without the mute setting.
 */
#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/backends/headless/HeadlessPlatform.h"
#include "engine/core/Scene.h"
#include "engine/services/Log.h"
#include "game/shell/AudioManager.h"
#include "game/splash/Splash_Plimora.h"
#include "tests/engine/TestApp.h"

namespace {

// The samples are all zero because only the clip's length matters: seconds times the sample rate
// gives the sample count.
engine::ClipRef Jingle(double seconds) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->samples.assign(static_cast<std::size_t>(seconds * clip->sampleRate), 0.0f);
    return clip;
}

class SplashTest : public enginetest::EngineTest {
protected:
    SplashTest() {
        app.Scenes().Register("Next", [](engine::Scene& scene) { scene.CreateRoot("NextRoot"); });
    }

    // A splash scene whose jingle lasts `seconds`; a muted audio manager when `muted`.
    Splash_Plimora& Start(double seconds, const std::string& target = "Next", bool muted = false) {
        // The capture is by value since the registered builder outlives this call and its
        // parameters.
        app.Scenes().Register("Splash", [=](engine::Scene& scene) {
            if (muted) scene.CreateRoot("Audio")->AddComponent<AudioManager>();
            engine::Object* root = scene.CreateRoot("Splash");
            auto* source = root->AddComponent<engine::AudioSource>();
            source->clip = Jingle(seconds);
            auto* splash = root->AddComponent<Splash_Plimora>();
            splash->sceneToGo = target;
            splash->audioSource = source;
        });
        // The mute setting is stored before the load, so it is already in place when the scene
        // creates its AudioManager.
        if (muted) app.Prefs().SetInt("audio_on_off", 0);
        app.Scenes().LoadNow("Splash");
        return *engine::Find("Splash")->GetComponent<Splash_Plimora>();
    }

    // Game time at which the active scene became "Next", or -1.
    double RunUntilNext(double limit) {
        // Game time drives the loop, so a scene that never changes ends it at the limit with -1.
        while (app.Time().now < limit) {
            app.Step();
            if (app.Scenes().ActiveName() == "Next") return app.Time().now;
        }
        return -1;
    }
};

TEST_F(SplashTest, TheNextSceneComesInAfterTheJingleLength) {
    Start(2.5);
    const double at = RunUntilNext(10);
    EXPECT_GE(at, 2.5);
    // Three frames at 60 per second are allowed for the switch, so it must come before 2.55.
    EXPECT_LT(at, 2.5 + 3.0 / 60);
}

TEST_F(SplashTest, ASlowLoadKeepsTheSplashUntilItIsReady) {
    // The load now outlasts the 2.5 second jingle, so it alone decides the moment.
    app.Scenes().backgroundFrames = 240;  // four seconds of frames
    Start(2.5);
    const double at = RunUntilNext(10);
    EXPECT_GE(at, 4.0);
    EXPECT_LT(at, 4.0 + 3.0 / 60);
}

TEST_F(SplashTest, AnUnknownTargetKeepsTheSplash) {
    engine::LogCapture log;
    Start(0.5, "Nowhere");
    EXPECT_EQ(RunUntilNext(2), -1);
    EXPECT_EQ(app.Scenes().ActiveName(), "Splash");
    EXPECT_TRUE(log.Contains("No scene is called Nowhere"));
}

TEST_F(SplashTest, TheAnimationStartsTheJingle) {
    Splash_Plimora& loud = Start(2.5);
    loud.PlaySoundFromAnimation();
    EXPECT_TRUE(loud.audioSource->IsPlaying());
    EXPECT_FLOAT_EQ(loud.audioSource->Volume(), 1.0f);
}

TEST_F(SplashTest, AMutedGameKeepsTheJingleSilent) {
    Splash_Plimora& quiet = Start(2.5, "Next", true);
    quiet.PlaySoundFromAnimation();
    EXPECT_TRUE(quiet.audioSource->IsPlaying());
    EXPECT_FLOAT_EQ(quiet.audioSource->Volume(), 0.0f);
}

}  // namespace
