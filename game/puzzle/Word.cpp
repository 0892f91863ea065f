/*
 * Holds one word and its cells, and shows or clears the hint on the first cell, so cells must be
 * added in reading order.
 */
#include "game/puzzle/Word.h"

#include "engine/ui/Animator.h"
#include "game/puzzle/ShellAccess.h"
#include "game/puzzle/WordText.h"

Word::Word(const std::string& _wordText) : wordText(puzzle::ToCapitals(_wordText)) {}

// A null letter still takes a place, so positions in Letters match the word's letters.
void Word::AddLetter(engine::Object* letter) { Letters.emplace_back(letter); }

void Word::HighlightFirstLetter() {
    puzzle::PlayEffect(&AudioManager::pistaAudio);
    if (Letters.empty() || !Letters.front()) return;
    if (auto* animator = Letters.front()->GetComponent<engine::Animator>()) animator->SetTrigger("hint");
    if (engine::Object* mark = Letters.front()->FindChild(kHintMarkName)) mark->SetActive(true);
}

void Word::ClearHintMark() {
    engine::Object* first = Letters.empty() ? nullptr : Letters.front().Get();
    if (engine::Object* mark = first ? first->FindChild(kHintMarkName) : nullptr) mark->SetActive(false);
}
