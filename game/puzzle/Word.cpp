/*
 * Keeps a word in capitals with references to its cells, so a hint needs no search of the board.
 */
#include "game/puzzle/Word.h"

#include "engine/ui/Animator.h"
#include "game/puzzle/ShellAccess.h"
#include "game/puzzle/WordText.h"

Word::Word(const std::string& _wordText) : wordText(puzzle::ToCapitals(_wordText)) {}

void Word::AddLetter(engine::Object* letter) { Letters.emplace_back(letter); }

// The sound plays even when there is no cell to animate.
void Word::HighlightFirstLetter() {
    puzzle::PlayEffect(&AudioManager::pistaAudio);
    if (Letters.empty() || !Letters.front()) return;
    if (auto* animator = Letters.front()->GetComponent<engine::Animator>()) animator->SetTrigger("hint");
}
