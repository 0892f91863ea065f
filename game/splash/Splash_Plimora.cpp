#include "game/splash/Splash_Plimora.h"

#include "engine/app/App.h"
#include "game/shell/AudioManager.h"

void Splash_Plimora::OnFirstFrame() {
    const engine::AudioSource* source = audioSource.Get();
    const float length = source && source->clip ? static_cast<float>(source->clip->Length()) : 0.0f;
    LoadScene(sceneToGo, length);
}

void Splash_Plimora::LoadScene(const std::string& scene, float waitTime) {
    StartSequence(LoadSceneSequence(scene, waitTime));
}

engine::Sequence Splash_Plimora::LoadSceneSequence(std::string scene, float waitTime) {
    auto load = engine::Scenes().LoadInBackground(scene);
    // An unknown scene has been logged and will never load: stay on the splash.
    if (!engine::Scenes().IsRegistered(scene)) co_return;
    co_await engine::WaitSeconds(waitTime);
    while (load->progress < 0.9f || held_) co_await engine::NextFrame();
    load->allowActivation = true;
}

void Splash_Plimora::PlaySoundFromAnimation() {
    engine::AudioSource* source = audioSource.Get();
    if (!source) return;
    // A game the player muted stays silent from its first sound on.
    const AudioManager* audio = AudioManager::Instance->Get();
    if (audio && !audio->GetVolume()) source->SetVolume(0);
    source->Play();
}
