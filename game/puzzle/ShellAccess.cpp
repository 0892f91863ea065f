/*
 * Forwards the puzzle's requests to the shell's managers, looking each manager up again on every
 * call instead of keeping a pointer. Playing or stopping a sound without an audio manager is
 * silent, while a dropped request to the game manager leaves a warning in the log.
 */
#include "game/puzzle/ShellAccess.h"

#include "engine/services/Log.h"
#include "game/rate/RateController.h"
#include "game/shell/GameManager.h"

namespace puzzle {

Texts::LanguageCode CurrentLanguage() {
    if (GameManager* manager = GameManager::Instance->Get()) return manager->language_;
    return Texts::LanguageCode::EN;
}

// The effect is named by a pointer to member, so it is read only once an audio manager is known to
// exist.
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

void StartNewBoard() {
    if (GameManager* manager = GameManager::Instance->Get()) manager->ResetButton();
    else engine::Log::Warning("No game manager to start a new board");
}

void ShowSettings() {
    if (GameManager* manager = GameManager::Instance->Get()) manager->ShowSettingsWindow();
    else engine::Log::Warning("No game manager to open the settings");
}

}  // namespace puzzle
