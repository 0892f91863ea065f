#pragma once

#include "engine/audio/AudioSource.h"
#include "game/shell/AudioManager.h"
#include "game/texts/LanguageCode.h"

// How the puzzle reaches the shell's managers, which may be absent (a test that builds only
// a board): the language falls back to EN, sounds play nothing, and the requests to the game
// manager are logged and dropped. The puzzle includes nothing else of game/shell.
namespace puzzle {

// The game manager's current language, or EN without a game manager.
Texts::LanguageCode CurrentLanguage();

// Plays one of the audio manager's named effects as a scene-bound sound; none without an
// audio manager.
engine::AudioSource* PlayEffect(AudioManager::Audio AudioManager::*effect);
// Stops a sound that PlayEffect started, if the audio manager is still there.
void StopEffect(engine::AudioSource* source);

// The player completed a board: the first time in a run, the rate prompt's controller starts.
void BoardCompleted();
// Asks the game manager for a new board (the puzzle scene reloads).
void StartNewBoard();
// Asks the game manager to open the settings window.
void ShowSettings();

}  // namespace puzzle
