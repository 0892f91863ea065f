/*
 * Starts, mutes, fades and disposes of audio sources attached to the manager's own object.
 * PlaySound adds an entry to three parallel vectors that share one index, and OnFrame drops it
 * once its source stops. Manual sources sit in a separate list and stay until
 * DeleteManualAudioSource. Music has a single source: a change of piece or a fading stop is only
 * recorded by the call, and OnFrame carries it out over fadeTimeInSeconds_. The volume_ switch
 * scales what is started and is kept in the preferences.
 */
#include "game/shell/AudioManager.h"

#include <algorithm>

#include "engine/app/App.h"
#include "engine/core/Object.h"
#include "engine/services/Log.h"
#include "game/shell/GameManager.h"

void AudioManager::OnCreate() {
    // A second manager removes only its own component and returns before it adds a music source or
    // subscribes, so Instance stays with the first.
    if (Instance.Get()) {
        engine::Destroy(this);
        return;
    }
    Instance = engine::Ref<AudioManager>(this);
    // The switch comes back as the player left it: a game that was muted stays muted.
    volume_ = engine::Prefs().GetInt(GameManager::PP_audioOnOff, 1) != 0;
    engine::AudioSource* music = GetObject().AddComponent<engine::AudioSource>();
    music->playOnCreate = false;
    music->loop = false;
    music->SetVolume(volume_ ? currentMusicVolume_ : 0);
    musicSource_ = music;
    // The lambda holds a raw this, so the subscription has to end with the object; OnDestroy does
    // that with the same key.
    engine::Scenes().loaded.Subscribe(
        this, [this](const engine::Scene& scene, engine::LoadMode mode) { OnLevelFinishedLoading(scene, mode); });
}

void AudioManager::OnDestroy() {
    if (engine::App::HasCurrent()) engine::Scenes().loaded.Unsubscribe(this);
}

engine::AudioSource* AudioManager::PlaySound(const engine::ClipRef& clip, bool sceneDependant) {
    return PlaySound(clip, 1.0f, sceneDependant);
}

// While muted the effect still runs, at volume 0. The manager owns the returned source and
// destroys it after it stops, so callers must not use the pointer beyond that.
engine::AudioSource* AudioManager::PlaySound(const engine::ClipRef& clip, float playVolume, bool sceneDependant) {
    engine::AudioSource* source = GetObject().AddComponent<engine::AudioSource>();
    source->clip = clip;
    source->SetVolume(volume_ ? playVolume : 0);
    source->Play();
    fxSources_.emplace_back(source);
    fxSources_SceneDependant.push_back(sceneDependant);
    fxSources_BajarVolumen.push_back(false);
    return source;
}

engine::AudioSource* AudioManager::PlaySound(const Audio& audio, bool sceneDependant) {
    return PlaySound(audio.audioclip, audio.volume, sceneDependant);
}

engine::AudioSource* AudioManager::PlaySound(const std::vector<Audio>& audios, bool sceneDependant) {
    if (audios.empty()) {
        engine::Log::Warning("AudioManager: no sound to choose from; nothing plays");
        return nullptr;
    }
    // The result is used as an index directly, so the upper bound has to be exclusive: three
    // entries give 0, 1 or 2.
    const int index = engine::Rng().Range(0, static_cast<int>(audios.size()));
    return PlaySound(audios[static_cast<std::size_t>(index)], sceneDependant);
}

bool AudioManager::StopSound(engine::AudioSource* AS) {
    if (!AS) return false;
    // Only a pointer found in the list is dereferenced. The entry itself stays until OnFrame sees
    // that the source has stopped.
    for (auto& source : fxSources_)
        if (source.Get() == AS) {
            AS->Stop();
            return true;
        }
    return false;
}

// A null AS makes and registers a new source. Any other AS must already be in the manual list, or
// nothing plays and null comes back.
engine::AudioSource* AudioManager::PlayManualSound(const engine::ClipRef& clip, engine::AudioSource* AS,
                                                   float playVolume) {
    engine::AudioSource* source = AS;
    if (!source) {
        source = GetObject().AddComponent<engine::AudioSource>();
        fxSourcesManual_.emplace_back(source);
    } else if (std::none_of(fxSourcesManual_.begin(), fxSourcesManual_.end(),
                            [AS](const auto& s) { return s.Get() == AS; })) {
        return nullptr;
    }
    source->clip = clip;
    source->SetVolume(volume_ ? playVolume : 0);
    source->Play();
    return source;
}

bool AudioManager::IsManualSoundPlaying(engine::AudioSource* AS) const {
    if (!AS) return false;
    for (const auto& source : fxSourcesManual_)
        if (source.Get() == AS) return AS->IsPlaying();
    return false;
}

bool AudioManager::DeleteManualAudioSource(engine::AudioSource* AS) {
    if (!AS) return false;
    for (auto it = fxSourcesManual_.begin(); it != fxSourcesManual_.end(); ++it)
        if (it->Get() == AS) {
            engine::Destroy(AS);
            // The erase invalidates the iterator, so the loop has to end here.
            fxSourcesManual_.erase(it);
            return true;
        }
    return false;
}

void AudioManager::PlayMusic(const engine::ClipRef& clip, float playVolume) {
    engine::AudioSource* music = musicSource_.Get();
    if (!music) return;
    if (!music->IsPlaying()) {
        if (volume_) {
            currentMusicVolume_ = playVolume;
            music->SetVolume(playVolume);
        } else {
            music->SetVolume(0);
        }
        music->clip = clip;
        music->Play();
        return;
    }
    if (music->clip == clip) return;
    // Another piece is playing: the request waits for OnFrame to fade that one out. A further
    // request during the fade replaces this one and restarts the timer.
    nextMusicClip_ = clip;
    nextMusicVolume_ = playVolume;
    startTime_ = static_cast<float>(engine::Time().now);
    changingMusic_ = true;
}

void AudioManager::StopMusic(bool withFade) {
    if (!withFade) {
        if (engine::AudioSource* music = musicSource_.Get()) music->Stop();
        return;
    }
    // With no next clip, OnFrame stops the music after the fade and starts nothing.
    nextMusicClip_.reset();
    startTime_ = static_cast<float>(engine::Time().now);
    changingMusic_ = true;
}

// The level is not recorded in currentMusicVolume_, so switching the sound off and on through
// SetVolume brings back the recorded one.
void AudioManager::ChangeMusicVolume(float volume) {
    engine::AudioSource* music = musicSource_.Get();
    if (music && music->IsPlaying() && volume_) music->SetVolume(volume);
}

bool AudioManager::IsMusicPlaying() const {
    const engine::AudioSource* music = musicSource_.Get();
    return music && music->IsPlaying();
}

void AudioManager::SetVolume(bool opt) {
    volume_ = opt;
    const float level = opt ? 1.0f : 0.0f;
    for (auto& source : fxSources_)
        if (source) source->SetVolume(level);
    for (auto& source : fxSourcesManual_)
        if (source) source->SetVolume(level);
    if (engine::AudioSource* music = musicSource_.Get()) music->SetVolume(opt ? currentMusicVolume_ : 0.0f);
    engine::Prefs().SetInt(GameManager::PP_audioOnOff, opt ? 1 : 0, engine::PreferenceStore::Settle::Run);
    engine::Prefs().Save();
}

void AudioManager::ToggleVolume() {
    volume_ = !volume_;
    const float level = volume_ ? 1.0f : 0.0f;
    for (auto& source : fxSources_)
        if (source) source->SetVolume(level);
    if (engine::AudioSource* music = musicSource_.Get()) music->SetVolume(level);
    engine::Prefs().SetInt(GameManager::PP_audioOnOff, volume_ ? 1 : 0, engine::PreferenceStore::Settle::Run);
    engine::Prefs().Save();
}

void AudioManager::OnLevelFinishedLoading(const engine::Scene& /*scene*/, engine::LoadMode /*mode*/) {
    // Effects are only marked here; OnFrame lowers them step by step and removes them. Those
    // started with sceneDependant false play on.
    for (std::size_t i = fxSources_.size(); i-- > 0;)
        if (fxSources_SceneDependant[i]) fxSources_BajarVolumen[i] = true;
}

// The three vectors must lose the same index together, or the flags would belong to the wrong
// source.
void AudioManager::RemoveEffect(std::size_t index) {
    if (engine::AudioSource* source = fxSources_[index].Get()) engine::Destroy(source);
    fxSources_.erase(fxSources_.begin() + static_cast<std::ptrdiff_t>(index));
    fxSources_SceneDependant.erase(fxSources_SceneDependant.begin() + static_cast<std::ptrdiff_t>(index));
    fxSources_BajarVolumen.erase(fxSources_BajarVolumen.begin() + static_cast<std::ptrdiff_t>(index));
}

void AudioManager::OnFrame() {
    // Walking backwards lets RemoveEffect erase entry i without shifting those still to be
    // visited. The test comes before the decrement, so an empty list ends at once and the unsigned
    // index is not used after wrapping.
    for (std::size_t i = fxSources_.size(); i-- > 0;) {
        engine::AudioSource* source = fxSources_[i].Get();
        if (!source || !source->IsPlaying()) RemoveEffect(i);
    }

    // The share of full volume lost this frame: a 0.03 s frame with a 0.3 s fade gives 0.1, so an
    // effect at 0.5 is silent after about five frames.
    const float step = static_cast<float>(engine::Time().delta) / fadeTimeInSeconds_;
    for (std::size_t i = fxSources_.size(); i-- > 0;) {
        if (!fxSources_BajarVolumen[i]) continue;
        // No null check is needed, because the first pass has removed the dead references.
        engine::AudioSource* source = fxSources_[i].Get();
        // The clamp below ends at exactly 0, so removal follows on the next frame. A muted effect
        // is already at 0 and goes right away.
        if (source->Volume() <= 0) RemoveEffect(i);
        else source->SetVolume(std::max(0.0f, source->Volume() - step));
    }

    if (!changingMusic_) return;
    engine::AudioSource* music = musicSource_.Get();
    if (!music) {
        changingMusic_ = false;
        return;
    }
    // Runs from 0 to 1 over the fade: 0.15 s into a 0.3 s fade t is 0.5, and so is the volume.
    // While muted the volume is left alone, but the change of piece still happens on time.
    const float t = (static_cast<float>(engine::Time().now) - startTime_) / fadeTimeInSeconds_;
    if (volume_) music->SetVolume(std::clamp(1.0f - t, 0.0f, 1.0f));
    if (t >= 1.0f) {
        music->Stop();
        if (nextMusicClip_) {
            currentMusicVolume_ = nextMusicVolume_;
            music->SetVolume(volume_ ? currentMusicVolume_ : 0.0f);
            music->clip = nextMusicClip_;
            music->Play();
        }
        changingMusic_ = false;
    }
}
