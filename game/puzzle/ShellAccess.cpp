#include "game/puzzle/ShellAccess.h"

#include "game/rate/RateController.h"
#include "game/shell/GameManager.h"

namespace puzzle {

Texts::LanguageCode CurrentLanguage() {
    if (GameManager* manager = GameManager::Instance->Get()) return manager->language_;
    return Texts::LanguageCode::EN;
}

engine::AudioSource* PlayEffect(AudioManager::Audio AudioManager::*effect) {
    AudioManager* audio = AudioManager::Instance->Get();
    if (!audio) return nullptr;
    return audio->PlaySound(audio->*effect, true);
}

void StopEffect(engine::AudioSource* source) {
    if (!source) return;
    if (AudioManager* audio = AudioManager::Instance->Get()) audio->StopSound(source);
}

void BoardCompleted() { RateController::BoardCompleted(); }

}  // namespace puzzle
