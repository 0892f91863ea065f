#pragma once

#include <string>

// Text helpers of the word list; UTF-8 in and out, one code point a letter.
namespace puzzle {

// The letters of `text` in reverse order.
std::string Reverse(const std::string& text);
// `text` in capitals, for Latin (with the accented letters of the game's languages) and
// Cyrillic letters. Letters without a capital (such as the Turkish dotless ı or ß) stay as they are.
std::string ToCapitals(const std::string& text);
char32_t ToCapital(char32_t letter);

}  // namespace puzzle
