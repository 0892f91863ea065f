/*
 * Keeps the board's words in step with their on-screen entries. AddNewWord stores a word and
 * builds its entry, and CheckWord compares a selection with the stored texts, striking the first
 * match through and emptying its text. That emptied text and the entry's active "line" child are
 * the found state which IsFound reads, and the hint draws only from words not found. The entry
 * template and the container are both picked by the current level index.
 */
#include "game/puzzle/WordController.h"

#include "engine/app/App.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/puzzle/ColorController.h"
#include "game/puzzle/SoupGenerator.h"
#include "game/puzzle/WordText.h"

namespace {
engine::TextLabelBase* TextOf(engine::Object* entry) {
    engine::Object* text = entry ? entry->FindChild("text") : nullptr;
    return text ? text->GetComponent<engine::TextLabelBase>() : nullptr;
}
}  // namespace

engine::Object* WordController::Container() const {
    return wordsContainers[static_cast<std::size_t>(SoupGenerator::LevelIndex())].Get();
}

void WordController::AddNewWord(Word word) {
    words.push_back(std::move(word));
    Word& added = words.back();
    const engine::Template& entryTemplate = wordTexts[static_cast<std::size_t>(SoupGenerator::LevelIndex())];
    engine::Object* container = Container();
    // The word is already stored here, so without a template or container it can still be found;
    // it just has no entry to strike through.
    if (!entryTemplate.Valid() || !container) return;
    added.wordTextUI = engine::Instantiate(entryTemplate, container);
    if (auto* label = TextOf(added.wordTextUI.Get())) label->SetText(added.wordText);
}

void WordController::ResetWords() {
    if (engine::Object* container = Container())
        for (std::size_t i = 0; i < container->ChildCount(); ++i) engine::Destroy(container->Child(i));
    words.clear();
}

bool WordController::CheckWord(const std::string& wordText) {
    // Found words hold the empty text; an empty selection must not match them.
    if (wordText.empty()) return false;
    // Reversed by code point, so dragging over NAP also finds PAN.
    const std::string reversed = Reverse(wordText);
    for (Word& word : words) {
        if (word.wordText != wordText && word.wordText != reversed) continue;
        if (engine::Object* entry = word.wordTextUI.Get()) {
            engine::Object* line = entry->FindChild("line");
            if (line) {
                if (auto* label = TextOf(entry)) {
                    line->rect.size.x = label->PreferredWidth();
                    if (foundTextColor.a > 0) label->color = foundTextColor;
                }
                if (auto* image = line->GetComponent<engine::Image>()) image->color = ColorController::CurrentColor();
                line->SetActive(true);
            }
        }
        // Moves on only after the bar has taken the current colour; earlier, the bar would get the
        // next word's colour.
        if (ColorController* colors = ColorController::Instance->Get()) colors->SetNextColor();
        word.wordText.clear();
        word.ClearHintMark();
        return true;
    }
    return false;
}

int WordController::PickHintWord() const {
    std::vector<int> left;
    for (std::size_t i = 0; i < words.size(); ++i)
        if (!IsFound(words[i])) left.push_back(static_cast<int>(i));
    if (left.empty()) return -1;
    // The upper bound is exclusive. With five words and 1 and 3 found, left is {0, 2, 4}; a draw
    // of 1 from 0..2 returns word index 2.
    return left[static_cast<std::size_t>(engine::Rng().Range(0, static_cast<int>(left.size())))];
}

bool WordController::IsFound(const Word& word) {
    engine::Object* entry = word.wordTextUI.Get();
    engine::Object* line = entry ? entry->FindChild("line") : nullptr;
    // Without an entry on screen, a found word is known by its emptied text.
    return line ? line->ActiveSelf() : word.wordText.empty();
}

void WordController::HighlightRandomWordFirstLetter() {
    const int picked = PickHintWord();
    if (picked >= 0) words[static_cast<std::size_t>(picked)].HighlightFirstLetter();
}

std::string WordController::Reverse(const std::string& s) { return puzzle::Reverse(s); }
