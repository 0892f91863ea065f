#pragma once

#include <array>
#include <string>

#include "game/texts/LanguageCode.h"

namespace puzzle {

// The letters the empty cells of a board are filled with, indexed by language: the puzzle's
// own set-up (SoupGenerator::allLetters starts as these), and what tools that build boards
// without a scene draw from.
inline const std::array<std::string, Texts::kLanguageCount> kFillerAlphabets{
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
    "ABCDEFGHIJKLMNÑOPQRSTUVWXYZ",
    "ABCDEFGHIJKLMNOPQRSTUVWXYZÀÂÇÉÈÊËÎÏÔŒÙÛÜŸ",
    "ÇÁÀÂÃÉÊÍÓÔÕÚABCDEFGHIJKLMNOPQRSTUVWXYZ",
    "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ",
    "ÄÖßÜABCDEFGHILMNOPQRSTUZ",
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
    "ĄĆĘŁŃÓŚŹŻABCDEFGHIJKLMNOPQRSTUWYZ",
    "ıABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ",
    "АБВГҐДЕЄЖЗИІЇЙКЛМНОПРСТУФХЦЧШЩЬЮЯ",
};

}  // namespace puzzle
