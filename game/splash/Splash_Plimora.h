#pragma once

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

// The brand splash: loads the next scene in the background from its first frame and lets it
// in once the jingle's length has passed and the load is ready.
class Splash_Plimora final : public engine::Behaviour {
public:
    std::string sceneToGo = "NOMBRE_ESCENA";       // set up in the scene
    engine::Ref<engine::AudioSource> audioSource;  // holds the jingle; its length is the wait

    void LoadScene(const std::string& scene, float waitTime);
    // Plays the jingle; the splash animation calls it.
    void PlaySoundFromAnimation();
    // Keeps the next scene out (the launch screen holds the app) until released.
    void HoldActivation() { held_ = true; }
    void ReleaseActivation() { held_ = false; }

protected:
    void OnFirstFrame() override;

private:
    engine::Sequence LoadSceneSequence(std::string scene, float waitTime);

    bool held_ = false;
};
