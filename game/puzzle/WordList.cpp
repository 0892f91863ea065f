/*
 * Filters a raw word list down to the words a board can hold. ReadWordList splits the text into
 * families and passes each non-empty word to WordFault, which checks the encoding, then the
 * letters, then the length, and answers with a reason or an empty string. Words with a reason are
 * logged and dropped; the rest keep their order.
 */
#include "game/puzzle/WordList.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "engine/services/Log.h"
#include "engine/services/Utf8.h"
#include "game/puzzle/LetterGrid.h"
#include "game/puzzle/WordPlacement.h"
#include "game/puzzle/WordText.h"

namespace puzzle {

namespace {

// Base of the Latin rows below; the Cyrillic rows list their letters in full.
constexpr const char* kLatin = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Per language, in LanguageCode order: the capitals its words are written with. Wider than
// the filler alphabets, which leave out letters that are rare in the language.
const std::array<std::string, Texts::kLanguageCount> kWordLetters{
    std::string(kLatin),
    std::string(kLatin) + "ÑÁÉÍÓÚÜ",
    std::string(kLatin) + "ÀÂÆÇÉÈÊËÎÏÔŒÙÛÜŸ",
    std::string(kLatin) + "ÇÁÀÂÃÉÊÍÓÔÕÚÜ",
    "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ",
    std::string(kLatin) + "ÄÖÜßẞ",
    std::string(kLatin) + "ÀÈÉÌÍÎÒÓÙÚ",
    std::string(kLatin) + "É",
    std::string(kLatin) + "ĄĆĘŁŃÓŚŹŻ",
    std::string(kLatin) + "ÇĞİıÖŞÜÂÎÛ",
    "АБВГҐДЕЄЖЗИІЇЙКЛМНОПРСТУФХЦЧШЩЬЮЯ",
};

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsValidUtf8(std::string_view text) {
    // Each pass reads one code point: the lead byte gives its length and top bits, and `lowest` is
    // the smallest value that needs that length. For C3 89, the lead leaves 3, and (3 << 6) | 9 is
    // C9, the letter É.
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t point = 0, lowest = 0;
        if (byte < 0x80) {
            ++i;
            continue;
        } else if ((byte & 0xE0) == 0xC0) {
            length = 2, point = byte & 0x1F, lowest = 0x80;
        } else if ((byte & 0xF0) == 0xE0) {
            length = 3, point = byte & 0x0F, lowest = 0x800;
        } else if ((byte & 0xF8) == 0xF0) {
            length = 4, point = byte & 0x07, lowest = 0x10000;
        } else {
            // A continuation byte with no lead (80 to BF) or a byte from F8 up cannot start a
            // character.
            return false;
        }
        // Keeps the loop below from reading past the end when the text stops in the middle of a
        // character.
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            point = (point << 6) | (next & 0x3F);
        }
        // C0 AF, for example, decodes to 2F, which is below 80 and so is an overlong form.
        if (point < lowest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

// A word longer than the side of its board is never placed, so the largest side is the limit for
// the list as a whole; a word may still be too long for the smaller boards.
int LargestBoardSide() {
    int largest = 0;
    for (int size = 0; size < 4; ++size) largest = std::max(largest, BoardSide(size));
    return largest;
}

// A letter in quotes, or its code when it would not show.
std::string ShownLetter(char32_t letter) {
    if (letter >= 0x20 && letter != 0x7F) return "\"" + engine::Utf8::Encode(letter) + "\"";
    // Only control characters get here, at most 7F, so the text is six characters, as in U+0009
    // for a tab, and fits with its terminator.
    char code[8];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(letter));
    return code;
}

}  // namespace

const std::u32string& WordLetters(Texts::LanguageCode language) {
    // Decoded once, on the first call, and kept for the rest of the run, so callers may hold on to
    // the returned reference.
    static const std::array<std::u32string, Texts::kLanguageCount> decoded = [] {
        std::array<std::u32string, Texts::kLanguageCount> letters;
        for (std::size_t i = 0; i < letters.size(); ++i) letters[i] = engine::Utf8::Decode(kWordLetters[i]);
        return letters;
    }();
    const int index = Texts::Index(language);
    return decoded[index >= 0 && index < Texts::kLanguageCount ? static_cast<std::size_t>(index) : 0];
}

std::string Printable(std::string_view word) {
    if (IsValidUtf8(word)) return std::string(word);
    std::string out;
    for (const char c : word) {
        const auto byte = static_cast<unsigned char>(c);
        // The backslash is escaped too, so in the output a backslash always starts an escaped
        // byte.
        if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
            out += c;
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            out += hex;
        }
    }
    return out;
}

// The reason is worded to follow the quoted word in the log line of ReadWordList. The encoding is
// checked first because the later steps decode the word.
std::string WordFault(std::string_view word, Texts::LanguageCode language) {
    if (word.empty()) return {};
    if (!IsValidUtf8(word)) return "is not valid UTF-8";
    const std::u32string& letters = WordLetters(language);
    // Compared as capitals, the form in which words are placed, so a list may be in lower case.
    // Spaces, digits and hyphens are in no alphabet here, so a phrase is refused.
    const std::u32string capitals = engine::Utf8::Decode(ToCapitals(std::string(word)));
    for (const char32_t letter : capitals)
        if (letters.find(letter) == std::u32string::npos)
            return "holds " + ShownLetter(letter) + ", which is not a letter of " + Texts::LanguageCodeName(language);
    const int longest = LargestBoardSide();
    // Counts code points, not bytes: É takes two bytes but fills one cell.
    if (static_cast<int>(capitals.size()) > longest)
        return "is longer than the largest board (" + std::to_string(longest) + " letters)";
    return {};
}

Families ReadWordList(std::string_view text, Texts::LanguageCode language) {
    Families families;
    std::size_t familyNumber = 0;
    for (Family& family : RawWordsToFamiliesArray(text)) {
        // Counted before filtering, so the numbers match the list: if family 2 loses all its
        // words, the next one is still reported as family 3.
        ++familyNumber;
        Family kept;
        for (std::string& word : family) {
            if (word.empty()) continue;
            const std::string fault = WordFault(word, language);
            if (fault.empty()) {
                kept.push_back(std::move(word));
                continue;
            }
            engine::Log::Warning(std::string("Word list ") + Texts::LanguageCodeName(language) + ", family " +
                                 std::to_string(familyNumber) + ": the word \"" + Printable(word) + "\" " + fault +
                                 "; skipped");
        }
        // An empty family must not get into the result, as WordGetter treats a stored order
        // holding one as damaged and builds it anew.
        if (!kept.empty()) families.push_back(std::move(kept));
    }
    return families;
}

}  // namespace puzzle
