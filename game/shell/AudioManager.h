#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"

// The app-wide sound player: effects on sources of their own, one music channel with a fade
// to the next piece, the sound switch, and the fade-out of a scene's effects when the next
// scene has loaded.
class AudioManager final : public engine::Behaviour {
public:
    // A clip with the volume it plays at.
    struct Audio {
        Audio() = default;
        Audio(engine::ClipRef audioclip_, float volume_) : audioclip(std::move(audioclip_)), volume(volume_) {}
        engine::ClipRef audioclip;
        float volume = 1.0f;
    };

    static inline engine::ClassWide<engine::Ref<AudioManager>> Instance{};

    // Effects; each returns the source it started, or none.
    engine::AudioSource* PlaySound(const engine::ClipRef& clip, bool sceneDependant);
    engine::AudioSource* PlaySound(const engine::ClipRef& clip, float playVolume, bool sceneDependant);
    engine::AudioSource* PlaySound(const Audio& audio, bool sceneDependant);
    engine::AudioSource* PlaySound(const std::vector<Audio>& audios, bool sceneDependant);
    bool StopSound(engine::AudioSource* AS);

    // Manual sounds: the caller keeps the source and replays it.
    engine::AudioSource* PlayManualSound(const engine::ClipRef& clip, engine::AudioSource* AS, float playVolume);
    bool IsManualSoundPlaying(engine::AudioSource* AS) const;
    bool DeleteManualAudioSource(engine::AudioSource* AS);

    // Music.
    void PlayMusic(const engine::ClipRef& clip, float playVolume);
    void StopMusic(bool withFade);
    void ChangeMusicVolume(float volume);
    bool IsMusicPlaying() const;

    // The sound switch.
    bool GetVolume() const { return volume_; }
    void SetVolume(bool opt);
    void ToggleVolume();

    // The named effects (clips set up in the scene).
    Audio splashAudio, buttonClickAudio, openSettingsAudio, startDragAudio, aciertoAudio, falloAudio, pistaAudio,
        celebracionAudio, letterAppearAudio;
    // The game's own: the celebration of a board finished in a new best time.
    Audio bestTimeAudio;
    float fadeTimeInSeconds_ = 0.3f;

    // Read by tests.
    const std::vector<engine::Ref<engine::AudioSource>>& Effects() const { return fxSources_; }
    engine::AudioSource* MusicSource() const { return musicSource_.Get(); }

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void OnLevelFinishedLoading(const engine::Scene& scene, engine::LoadMode mode);
    void RemoveEffect(std::size_t index);

    std::vector<engine::Ref<engine::AudioSource>> fxSources_;
    std::vector<bool> fxSources_SceneDependant;
    std::vector<bool> fxSources_BajarVolumen;
    std::vector<engine::Ref<engine::AudioSource>> fxSourcesManual_;
    engine::Ref<engine::AudioSource> musicSource_;
    engine::ClipRef nextMusicClip_;
    bool changingMusic_ = false;
    float startTime_ = 0;
    bool volume_ = true;
    float currentMusicVolume_ = 1.0f;
    float nextMusicVolume_ = 1.0f;
};
