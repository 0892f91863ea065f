/*
 * Plays silent clips of chosen lengths through one audio manager and steps frames to see when
 * sources appear, fade and go. Three kinds of source share the manager's object: the music
 * channel, effects that are swept once they end, and manual sources that stay until the caller
 * deletes them. The sound switch acts on them in different ways, so the tests compare volumes
 * after each change. Start must run first in each test, since it loads the scene that creates the
 * manager; a preference meant for the manager has to be stored before that.
 */
#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/backends/headless/HeadlessPlatform.h"
#include "engine/core/Scene.h"
#include "engine/services/Log.h"
#include "game/shell/AudioManager.h"
#include "tests/engine/TestApp.h"

namespace {

// The sample count, seconds times the clip's default rate, sets how long the clip plays; the
// samples are zeros because the tests look at timing and volume, never at sound.
engine::ClipRef Clip(double seconds, const std::string& name = "clip") {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->samples.assign(static_cast<std::size_t>(seconds * clip->sampleRate), 0.0f);
    return clip;
}

class AudioManagerTest : public enginetest::EngineTest {
protected:
    // A scene with the audio manager on an object that survives scene changes, and a plain
    // scene to load next.
    AudioManager& Start() {
        // Without the survival call, loading another scene would take the manager and the effect
        // sources on its object away, and the fade could not be watched.
        app.Scenes().Register("A", [](engine::Scene& scene) {
            engine::Object* root = scene.CreateRoot("Audio");
            root->AddComponent<AudioManager>();
            root->SurviveSceneChanges();
        });
        app.Scenes().Register("B", [](engine::Scene&) {});
        app.Scenes().LoadNow("A");
        return *AudioManager::Instance->Get();
    }

    // Counts the music channel along with each effect and manual source, so an idle manager gives
    // 1.
    std::size_t SourcesOn(const AudioManager& audio) {
        return audio.GetObject().GetComponents<engine::AudioSource>().size();
    }
};

TEST_F(AudioManagerTest, EffectsPlayOnSourcesOfTheirOwnAndAreGoneTheFrameAfterTheyEnd) {
    AudioManager& audio = Start();
    // The flag ties an effect to its scene: true lets the next scene fade it out, false lets it
    // play on.
    engine::AudioSource* a = audio.PlaySound(Clip(0.1), true);
    engine::AudioSource* b = audio.PlaySound(Clip(0.2), 0.5f, false);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->IsPlaying() && b->IsPlaying());
    EXPECT_FLOAT_EQ(b->Volume(), 0.5f);
    EXPECT_EQ(SourcesOn(audio), 3u);  // the music channel and the two effects
    // 0.11 s outlasts the 0.1 s clip but not the 0.2 s one, and the extra frame lets the sweep
    // run. After a further 0.1 s about 0.23 s have passed, so the second has ended too.
    app.RunFor(0.11);
    app.Step();
    EXPECT_EQ(audio.Effects().size(), 1u);
    app.RunFor(0.1);
    app.Step();
    EXPECT_TRUE(audio.Effects().empty());
    EXPECT_EQ(SourcesOn(audio), 1u);
}

TEST_F(AudioManagerTest, TheNextSceneFadesOutOnlyTheEffectsOfTheLastOne) {
    AudioManager& audio = Start();
    // A Ref turns false when its source is destroyed, so it can still be tested after the fade; a
    // plain pointer would dangle.
    const engine::Ref<engine::AudioSource> celebration = audio.PlaySound(AudioManager::Audio(Clip(2), 1.0f), true);
    engine::AudioSource* shared = audio.PlaySound(Clip(2), false);
    app.Scenes().Load("B");
    app.Step();  // the switch happens at the end of this frame
    app.Step();
    ASSERT_TRUE(celebration);
    // These bounds fit a fade of about 0.3 s: one frame takes (1/60)/0.3 = 0.056 off, leaving
    // 0.944.
    EXPECT_LT(celebration->Volume(), 1.0f);
    EXPECT_GT(celebration->Volume(), 0.9f);
    app.RunFor(0.25);
    ASSERT_TRUE(celebration);
    EXPECT_GT(celebration->Volume(), 0.0f);
    app.RunFor(0.05);
    // Either state passes, since the source may reach zero a frame before it is destroyed.
    EXPECT_TRUE(!celebration || celebration->Volume() == 0.0f);
    app.Step();
    EXPECT_FALSE(celebration);
    ASSERT_EQ(audio.Effects().size(), 1u);
    EXPECT_EQ(audio.Effects()[0].Get(), shared);
    EXPECT_FLOAT_EQ(shared->Volume(), 1.0f);
}

TEST_F(AudioManagerTest, WithSoundOffEffectsPlaySilentlyAndComeUpWhenItIsBackOn) {
    AudioManager& audio = Start();
    audio.SetVolume(false);
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(app.Prefs().GetInt("audio_on_off", -1), 0);
    engine::AudioSource* effect = audio.PlaySound(AudioManager::Audio(Clip(1), 0.5f), true);
    ASSERT_TRUE(effect);
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_FLOAT_EQ(effect->Volume(), 0.0f);
    audio.SetVolume(true);
    // The switch brings effects up to full volume and does not go back to the 0.5 asked for.
    EXPECT_FLOAT_EQ(effect->Volume(), 1.0f);
    EXPECT_EQ(app.Prefs().GetInt("audio_on_off", -1), 1);
}

TEST_F(AudioManagerTest, TheSoundSwitchComesBackAsTheLastRunLeftIt) {
    // Stored before Start, because the manager takes the switch's state when it is created.
    app.Prefs().SetInt("audio_on_off", 0);
    AudioManager& audio = Start();
    EXPECT_FALSE(audio.GetVolume());
    EXPECT_FLOAT_EQ(audio.MusicSource()->Volume(), 0.0f);
    EXPECT_FLOAT_EQ(audio.PlaySound(Clip(1), true)->Volume(), 0.0f);
}

TEST_F(AudioManagerTest, AnEmptyChoiceOfSoundsPlaysNothing) {
    AudioManager& audio = Start();
    engine::LogCapture log;
    EXPECT_EQ(audio.PlaySound(std::vector<AudioManager::Audio>{}, true), nullptr);
    EXPECT_TRUE(audio.Effects().empty());
    EXPECT_TRUE(log.Contains("AudioManager: no sound to choose from; nothing plays"));

    const std::vector<AudioManager::Audio> choice = {{Clip(1, "a"), 1.0f}, {Clip(1, "b"), 1.0f}};
    engine::AudioSource* picked = audio.PlaySound(choice, true);
    ASSERT_TRUE(picked);
    // The pick may be either clip, so the test accepts both and does not rest on the random
    // sequence.
    EXPECT_TRUE(picked->clip == choice[0].audioclip || picked->clip == choice[1].audioclip);
}

TEST_F(AudioManagerTest, StopSoundStopsOnlyEffects) {
    AudioManager& audio = Start();
    engine::AudioSource* effect = audio.PlaySound(Clip(1), true);
    // The music channel and null are refused with false, so a caller can tell that nothing was
    // stopped.
    EXPECT_FALSE(audio.StopSound(audio.MusicSource()));
    EXPECT_FALSE(audio.StopSound(nullptr));
    EXPECT_TRUE(audio.StopSound(effect));
    app.Step();
    EXPECT_TRUE(audio.Effects().empty());
}

TEST_F(AudioManagerTest, ManualSoundsReplayOnTheCallersSourceAndStayUntilDeleted) {
    AudioManager& audio = Start();
    // A null source asks for a new one; passing the returned source back in replays on it, even
    // after its clip has ended.
    engine::AudioSource* manual = audio.PlayManualSound(Clip(0.1), nullptr, 0.8f);
    ASSERT_TRUE(manual);
    EXPECT_FLOAT_EQ(manual->Volume(), 0.8f);
    EXPECT_TRUE(audio.IsManualSoundPlaying(manual));
    app.RunFor(0.2);
    EXPECT_FALSE(audio.IsManualSoundPlaying(manual));
    EXPECT_EQ(audio.PlayManualSound(Clip(0.1), manual, 0.4f), manual);  // not swept: still there
    EXPECT_TRUE(audio.IsManualSoundPlaying(manual));

    engine::AudioSource* effect = audio.PlaySound(Clip(1), true);
    // An effect's source belongs to the sweep, so the manual calls refuse it: no replay, not
    // reported as playing, no deletion.
    EXPECT_EQ(audio.PlayManualSound(Clip(0.1), effect, 1.0f), nullptr);
    EXPECT_FALSE(audio.IsManualSoundPlaying(effect));
    EXPECT_FALSE(audio.DeleteManualAudioSource(effect));
    EXPECT_TRUE(audio.DeleteManualAudioSource(manual));
    EXPECT_FALSE(audio.DeleteManualAudioSource(manual));

    // The switch sets manual sources to full volume; the toggle leaves them alone.
    engine::AudioSource* other = audio.PlayManualSound(Clip(1), nullptr, 0.3f);
    // Sound is on at this point, so the toggle turns it off, yet the manual source stays at 0.3.
    audio.ToggleVolume();
    EXPECT_FLOAT_EQ(other->Volume(), 0.3f);
    audio.SetVolume(true);
    EXPECT_FLOAT_EQ(other->Volume(), 1.0f);
}

TEST_F(AudioManagerTest, ANewPieceOfMusicFadesTheOldOneOutFirst) {
    AudioManager& audio = Start();
    engine::ClipRef first = Clip(10, "first");
    engine::ClipRef second = Clip(10, "second");
    audio.PlayMusic(first, 0.6f);
    engine::AudioSource* music = audio.MusicSource();
    EXPECT_TRUE(audio.IsMusicPlaying());
    EXPECT_FLOAT_EQ(music->Volume(), 0.6f);
    audio.PlayMusic(first, 0.2f);  // already playing: nothing changes
    app.Step();
    EXPECT_FLOAT_EQ(music->Volume(), 0.6f);

    audio.PlayMusic(second, 0.7f);
    app.Step();
    // The fade starts from full volume, not from the piece's own.
    EXPECT_NEAR(music->Volume(), 1.0f - (1.0f / 60) / 0.3f, 1e-3);
    // The old clip stays on the channel until the fade is over; the new clip and its volume of 0.7
    // come in together afterwards.
    EXPECT_EQ(music->clip, first);
    app.RunFor(0.3);
    EXPECT_EQ(music->clip, second);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FLOAT_EQ(music->Volume(), 0.7f);

    // This changes the volume now but not the one remembered for the piece, which is why the
    // switch later gives 0.7 and not 0.4.
    audio.ChangeMusicVolume(0.4f);
    EXPECT_FLOAT_EQ(music->Volume(), 0.4f);
    audio.ToggleVolume();
    audio.ToggleVolume();
    EXPECT_FLOAT_EQ(music->Volume(), 1.0f);  // the toggle restores full volume
    audio.SetVolume(true);
    EXPECT_FLOAT_EQ(music->Volume(), 0.7f);  // the switch restores the piece's volume

    audio.StopMusic(true);
    // 0.35 s covers the 0.3 s fade; StopMusic(false) below needs no frame at all.
    app.RunFor(0.35);
    EXPECT_FALSE(audio.IsMusicPlaying());
    audio.PlayMusic(first, 1.0f);
    audio.StopMusic(false);
    EXPECT_FALSE(audio.IsMusicPlaying());
}

TEST_F(AudioManagerTest, ASecondAudioManagerRemovesOnlyItself) {
    AudioManager& audio = Start();
    app.Scenes().Register("C", [](engine::Scene& scene) { scene.CreateRoot("Copy")->AddComponent<AudioManager>(); });
    app.Scenes().Load("C");
    // The scene changes at the end of the first frame; the second lets the duplicate's removal
    // finish.
    app.Step();
    app.Step();
    EXPECT_EQ(AudioManager::Instance->Get(), &audio);
    engine::Object* copy = engine::Find("Copy");
    ASSERT_TRUE(copy);
    // The object stays and loses just the component, so a duplicate cannot take other things on
    // its object with it.
    EXPECT_EQ(copy->GetComponent<AudioManager>(), nullptr);
}

}  // namespace
