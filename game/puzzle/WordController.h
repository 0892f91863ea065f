#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/puzzle/BoardSizes.h"
#include "game/puzzle/Word.h"

// The list of the words hidden on the current board and its on-screen word list: checks a
// selection against it, strikes found words through and gives the hint.
class WordController final : public engine::Behaviour {
public:
    // The words of the board in placing order.
    std::vector<Word> words;
    // Set up in the scene, indexed by board size: the entry template and its container.
    puzzle::PerBoardSize<engine::Template> wordTexts;
    puzzle::PerBoardSize<engine::Ref<engine::Object>> wordsContainers;
    // The text colour of a found entry, so it fades under its bar (left as it is when clear).
    engine::Color foundTextColor{0, 0, 0, 0};

    void AddNewWord(Word word);
    void ResetWords();
    // True when the selection spells a listed word (forwards or backwards), which is then
    // struck through in the colour of the moment and cannot be found again.
    bool CheckWord(const std::string& wordText);
    void HighlightRandomWordFirstLetter();
    // The index in `words` of a word still to find, drawn at random; -1 when all are found.
    int PickHintWord() const;
    static bool IsFound(const Word& word);
    static std::string Reverse(const std::string& s);

private:
    engine::Object* Container() const;
};
