#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

// One word hidden on the board: its text, the cells of its letters in reading order and its
// entry in the on-screen word list.
class Word final {
public:
    explicit Word(const std::string& _wordText);

    // In capitals; the empty string once the word is found, so no selection matches it again.
    std::string wordText;
    std::vector<engine::Ref<engine::Object>> Letters;
    engine::Ref<engine::Object> wordTextUI;

    void AddLetter(engine::Object* letter);
    // The hint: the sound, and the "hint" animation on the cell of the first letter.
    void HighlightFirstLetter();
};
