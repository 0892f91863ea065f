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
    // The hint: the sound, the "hint" animation on the cell of the first letter and its
    // lasting mark (the cell's child kHintMarkName), which stays until the word is found.
    void HighlightFirstLetter();
    void ClearHintMark();
    static constexpr const char* kHintMarkName = "HintMark";
};
