/*
 * Turns presses in the settings window into changes of state held elsewhere: sound in
 * AudioManager, language in GameManager, Calm and Clock in the puzzle options. Each switch changes
 * its state first and then redraws its markers from that state, so the window keeps no copy of its
 * own. A language change takes hold of the puzzle only when the window closes through GameManager.
 */
#include "game/shell/SettingsController.h"

#include "engine/app/App.h"
#include "game/puzzle/PlayOptions.h"
#include "game/shell/AudioManager.h"
#include "game/shell/GameManager.h"
#include "game/shell/LanguageStep.h"

namespace {
// Shows one marker of the pair and hides the other. A short list or an empty reference is skipped,
// so a scene may leave markers out.
void ShowMarkers(const std::vector<engine::Ref<engine::Object>>& markers, bool on) {
    if (markers.size() > 0 && markers[0]) markers[0]->SetActive(!on);
    if (markers.size() > 1 && markers[1]) markers[1]->SetActive(on);
}

void PlayClick() {
    if (AudioManager* audio = AudioManager::Instance->Get()) audio->PlaySound(audio->buttonClickAudio, true);
}
}  // namespace

// The window's first showing.
void SettingsController::OnCreate() {
    if (engine::TextLabel* version = txtVersion.Get()) version->SetText("v " + engine::Device().appVersion);
    ActualizarMarcadorVolumen();
    RefreshPlaySwitches();
    // The window is made with the managers at the app's start: Calm holds from then on.
    puzzle::ApplyCalm();
}

void SettingsController::RefreshPlaySwitches() {
    ShowMarkers(calmMarkers, puzzle::CalmOn());
    ShowMarkers(clockMarkers, puzzle::ClockShown());
}

void SettingsController::ClickCalm() {
    puzzle::SetCalm(!puzzle::CalmOn());
    RefreshPlaySwitches();
    PlayClick();
}

void SettingsController::ClickClock() {
    puzzle::SetClockShown(!puzzle::ClockShown());
    RefreshPlaySwitches();
    PlayClick();
}

void SettingsController::ActualizarMarcadorVolumen() {
    AudioManager* audio = AudioManager::Instance->Get();
    // Without an audio manager the sound is shown as off.
    const bool on = audio && audio->GetVolume();
    if (aSonidoOp.size() > 0 && aSonidoOp[0]) aSonidoOp[0]->SetActive(!on);
    if (aSonidoOp.size() > 1 && aSonidoOp[1]) aSonidoOp[1]->SetActive(on);
}

void SettingsController::ClickSonido() {
    AudioManager* audio = AudioManager::Instance->Get();
    if (!audio) return;
    // The switch comes before the click sound: turning sound on makes the click audible, turning
    // it off plays it at volume 0.
    audio->SetVolume(!audio->GetVolume());
    ActualizarMarcadorVolumen();
    audio->PlaySound(audio->buttonClickAudio, true);
}

void SettingsController::ClickCambiarIdioma(int dir) {
    GameManager* manager = GameManager::Instance->Get();
    if (!manager) return;
    // Steps with wrapping: with EN, ES, FR offered and FR current, +1 gives EN and -1 gives ES.
    manager->language_ = shell::StepLanguage(lIdiomas, manager->language_, dir);
    // The player's choice: it wins over a stored one should the store have been locked.
    engine::Prefs().SetString(GameManager::PP_language, Texts::LanguageCodeName(manager->language_),
                              engine::PreferenceStore::Settle::Run);
    if (AudioManager* audio = AudioManager::Instance->Get()) audio->PlaySound(audio->buttonClickAudio, true);
    // Only a note for CloseSettingsWindow, so several arrow presses cost one reload of the puzzle.
    manager->languageChange = true;
}

void SettingsController::CerrarSettings() {
    if (GameManager* manager = GameManager::Instance->Get()) manager->CloseSettingsWindow();
}

// Closes 0.1 s after the press instead of at once.
void SettingsController::CerrarSettingsWithTime() {
    Schedule(0.1, [this] { CerrarSettings(); });
}
