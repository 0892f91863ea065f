#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "game/puzzle/FamilyOrder.h"
#include "game/texts/LanguageCode.h"

// Reading a word list: which words a board can hold, and the families that are left.
namespace puzzle {

// A list larger than this is refused: the shipped lists are well under it, and the shuffles
// and the stored order grow with the list.
inline constexpr std::size_t kLargestWordList = 1024 * 1024;

// The capitals a word of `language` may be written with (its alphabet with its accented
// letters); the English letters for a value outside the languages.
const std::u32string& WordLetters(Texts::LanguageCode language);

// Why `word` can never be found on a board of `language` ("is not valid UTF-8", "holds ...
// outside the letters of XX", "is longer than ..."), or empty when it can. An empty word has
// no fault of its own here: it is a separator's empty piece.
std::string WordFault(std::string_view word, Texts::LanguageCode language);

// Splits a list into families and keeps, in order, the words a board can hold: every other
// word is skipped with one warning naming the language, the family (from 1, in list order)
// and the word; empty pieces go silently, and so does a family left with no word.
Families ReadWordList(std::string_view text, Texts::LanguageCode language);

// The word as a log line can show it: bytes outside printable ASCII written as \xNN when the
// word is not valid UTF-8.
std::string Printable(std::string_view word);

}  // namespace puzzle
