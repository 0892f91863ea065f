// Checks the built-in word lists shipped as assets/words/<NAME>.txt: the
// one-line format, the scale of each list, that every family can fill every
// board size, that words use only the capital letters of their language, and
// that no family repeats a word.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#ifndef SOPA_SOURCE_ASSETS_DIR
// Used when the build does not define the directory. The path is then relative, so the lists are
// found only when the tests run from the folder that holds assets.
#define SOPA_SOURCE_ASSETS_DIR "assets"
#endif

namespace {

// Largest board: its longest word and its number of words.
constexpr std::size_t kMaxWordLength = 15;
constexpr std::size_t kWordsForLargestBoard = 15;
// Smallest board (6x6) needs six words of at most six letters; ask for a margin.
constexpr std::size_t kShortWordLength = 6;
constexpr std::size_t kShortWordsPerFamily = 8;
// Total word count may differ from the table by this many percent.
constexpr std::size_t kScaleTolerancePercent = 5;
// Breaches listed in one failure message; the rest are only counted.
constexpr std::size_t kBreachesShown = 25;

// Has to stay above kLanguages: both are initialized at run time in order of definition, and rows
// of the table append to this string.
const std::string kLatin = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// One row of the table. The name is also the file name of the list and the suffix of the test
// names, so it must be unique and hold only letters, digits or underscores. The number of families
// must match exactly, the number of words only within kScaleTolerancePercent.
struct Language {
    const char* name;
    std::size_t families;
    std::size_t words;
    std::string alphabet;  // every capital letter a word may use, UTF-8
};

// GoogleTest finds this by argument-dependent lookup when it prints the parameter of a test;
// without it the output would show the raw bytes of the struct.
void PrintTo(const Language& language, std::ostream* out) { *out << language.name; }

const std::vector<Language> kLanguages = {
    {"EN", 48, 2771, kLatin},
    {"ES", 48, 2729, kLatin + "ÑÁÉÍÓÚÜ"},
    {"FR", 45, 2135, kLatin + "ÀÂÆÇÉÈÊËÎÏÔŒÙÛÜŸ"},
    {"PT", 41, 1992, kLatin + "ÁÂÃÀÇÉÊÍÓÔÕÚÜ"},
    {"RU", 43, 2196, "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"},
    {"DE", 41, 2065, kLatin + "ÄÖÜß"},
    {"IT", 47, 2235, kLatin + "ÀÈÉÌÒÙ"},
    {"ID", 40, 1889, kLatin},
    {"PO", 41, 1979, kLatin + "ĄĆĘŁŃÓŚŹŻ"},
    // I is the dotless capital, İ the dotted one; no Q, W or X.
    {"TU", 40, 2183, "ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ"},
    {"UK", 20, 1192, "АБВГҐДЕЄЖЗИІЇЙКЛМНОПРСТУФХЦЧШЩЬЮЯ"},
};

// Decodes UTF-8 into code points; nullopt for malformed, overlong or surrogate
// sequences.
std::optional<std::u32string> DecodeUtf8(const std::string& bytes) {
    // Indexed by sequence length: the smallest code point that needs that many bytes. The bytes C1
    // 81 decode to 0x41, which is below 0x80 and fits one byte, so they are refused as overlong.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    std::u32string out;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            length = 1;
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07;
        } else {
            // A continuation byte (10xxxxxx) or a byte from F8 up cannot start a character.
            return std::nullopt;
        }
        // Checked before the loop below, which would otherwise read past the end when the last
        // character is cut short.
        if (i + length > bytes.size()) return std::nullopt;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            // Each continuation byte adds six bits: for C3 91 the lead leaves 3, and (3 << 6) |
            // 0x11 gives 0xD1, the letter Ñ.
            code = (code << 6) | (next & 0x3F);
        }
        // The upper bound is needed because a four-byte lead such as F7 can encode values up to
        // 0x1FFFFF.
        if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) { return std::nullopt; }
        out.push_back(code);
        i += length;
    }
    return out;
}

// Splits at every separator and keeps empty pieces, as the game does.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t end = text.find(separator); end != std::string::npos; end = text.find(separator, start)) {
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // The rest after the last separator is added even when it is empty, so "A," gives "A" and "",
    // and an empty text gives one empty piece. The result therefore has at least one element,
    // which Family() relies on when it calls front().
    pieces.push_back(text.substr(start));
    return pieces;
}

// Names a letter by its code because some look alike in a message: Latin A is U+0041, Cyrillic А
// is U+0410.
std::string CodePointName(char32_t code) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(code));
    return buffer;
}

// Loads the list of one language afresh for each test. The raw text is kept beside the split
// families because line breaks are searched for by byte position.
class WordListTest : public ::testing::TestWithParam<Language> {
protected:
    void SetUp() override {
        const std::string path = std::string(SOPA_SOURCE_ASSETS_DIR) + "/words/" + GetParam().name + ".txt";
        // Binary mode keeps line endings as they are in the file, so the format test sees every \r
        // and its byte offsets are true.
        std::ifstream in(path, std::ios::binary);
        // A fatal failure here makes GoogleTest skip the test body, so no test goes on to judge an
        // unread list.
        ASSERT_TRUE(in) << GetParam().name << ": cannot read the list " << path;
        text_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // "CAT,DOG|SUN" becomes {CAT, DOG} and {SUN}. Nothing is trimmed: a stray space or line
        // break stays part of its word.
        for (const std::string& family : Split(text_, '|')) families_.push_back(Split(family, ','));
    }

    // "TU family 3 (MUTLU...)"
    std::string Family(std::size_t index) const {
        // The index counts from 0, as in the loops of the tests.
        return std::string(GetParam().name) + " family " + std::to_string(index) + " (" + families_[index].front() +
               "...)";
    }

    // Adds one failure that lists the breaches found, if any.
    void Report(const std::vector<std::string>& breaches, const char* rule) const {
        // Tests collect their breaches and call this once at the end, so one run shows them
        // together. With 40 breaches the heading says 40, 25 are listed and "..." follows.
        if (breaches.empty()) return;
        std::string message =
            std::string(GetParam().name) + ": " + std::to_string(breaches.size()) + " breach(es) of " + rule + ":";
        for (std::size_t i = 0; i < breaches.size() && i < kBreachesShown; ++i) { message += "\n  " + breaches[i]; }
        if (breaches.size() > kBreachesShown) message += "\n  ...";
        ADD_FAILURE() << message;
    }

    std::string text_;
    std::vector<std::vector<std::string>> families_;
};

TEST_P(WordListTest, IsOneLineOfFamiliesAndWords) {
    std::vector<std::string> breaches;
    // Only the first break is reported. A lone trailing newline shows up as the last byte, that
    // is, the size minus one.
    const std::size_t lineBreak = text_.find_first_of("\r\n");
    if (lineBreak != std::string::npos) {
        breaches.push_back("line break at byte " + std::to_string(lineBreak) + " of " + std::to_string(text_.size()) +
                           " (the file must hold a single line "
                           "without a trailing newline)");
    }
    for (std::size_t f = 0; f < families_.size(); ++f) {
        const auto& words = families_[f];
        // Split() turns an empty family into a single empty word. It is reported by number alone,
        // since Family() would quote a blank first word, and skipped so that it is not reported
        // again as an empty word.
        if (words.size() == 1 && words[0].empty()) {
            breaches.push_back(std::string(GetParam().name) + " family " + std::to_string(f) +
                               " is empty (a \"|\" at either end or two in a row)");
            continue;
        }
        for (std::size_t w = 0; w < words.size(); ++w) {
            if (words[w].empty()) {
                breaches.push_back(Family(f) + ": empty word at position " + std::to_string(w) +
                                   " (a \",\" at either end or two in a row)");
            }
        }
    }
    Report(breaches, "the format");
}

TEST_P(WordListTest, MatchesTheScaleOfItsTable) {
    const Language& language = GetParam();
    EXPECT_EQ(families_.size(), language.families) << language.name << ": number of families differs from the table";

    std::size_t total = 0;
    for (const auto& words : families_) total += words.size();
    // Rounded up here and down below, so that both limits stay within the tolerance. For 2771
    // words, 2632.45 becomes 2633 and 2909.55 becomes 2909.
    const std::size_t lowest = (language.words * (100 - kScaleTolerancePercent) + 99) / 100;
    const std::size_t highest = language.words * (100 + kScaleTolerancePercent) / 100;
    EXPECT_TRUE(total >= lowest && total <= highest) << language.name << ": " << total << " words, the table asks for "
                                                     << language.words << " (" << lowest << " to " << highest << ")";
}

TEST_P(WordListTest, EveryFamilyCanFillEveryBoard) {
    std::vector<std::string> breaches;
    for (std::size_t f = 0; f < families_.size(); ++f) {
        // Sets, so that a repeated word counts once. A word of at most six letters goes into both
        // and counts towards both minimums.
        std::set<std::string> fitting;
        std::set<std::string> shortWords;
        for (const std::string& word : families_[f]) {
            // Lengths are counted in letters, not bytes: a Russian word of six letters takes
            // twelve bytes in UTF-8.
            const auto letters = DecodeUtf8(word);
            if (!letters || letters->empty()) continue;  // reported by the other tests
            if (letters->size() <= kMaxWordLength) fitting.insert(word);
            if (letters->size() <= kShortWordLength) shortWords.insert(word);
        }
        if (fitting.size() < kWordsForLargestBoard) {
            breaches.push_back(Family(f) + ": " + std::to_string(fitting.size()) + " distinct words of at most " +
                               std::to_string(kMaxWordLength) + " letters, needs " +
                               std::to_string(kWordsForLargestBoard));
        }
        if (shortWords.size() < kShortWordsPerFamily) {
            breaches.push_back(Family(f) + ": " + std::to_string(shortWords.size()) + " distinct words of at most " +
                               std::to_string(kShortWordLength) + " letters, needs " +
                               std::to_string(kShortWordsPerFamily));
        }
    }
    Report(breaches, "the family sizes");
}

TEST_P(WordListTest, UsesOnlyCapitalLettersOfItsLanguage) {
    const auto alphabet = DecodeUtf8(GetParam().alphabet);
    ASSERT_TRUE(alphabet.has_value()) << GetParam().name << ": alphabet of the table is not UTF-8";
    // Compared by code point, so a letter passes only in the exact encoding that the table uses.
    const std::set<char32_t> allowed(alphabet->begin(), alphabet->end());

    std::vector<std::string> breaches;
    for (std::size_t f = 0; f < families_.size(); ++f) {
        for (const std::string& word : families_[f]) {
            const auto letters = DecodeUtf8(word);
            if (!letters) {
                breaches.push_back(Family(f) + ": word \"" + word + "\" is not valid UTF-8");
                continue;
            }
            for (const char32_t letter : *letters) {
                if (allowed.count(letter) == 0) {
                    breaches.push_back(Family(f) + ": word \"" + word + "\" has " + CodePointName(letter) +
                                       ", not a capital letter of " + GetParam().name);
                    // One breach for each word, naming its first wrong letter, so that a word in
                    // the wrong script does not fill the report.
                    break;
                }
            }
        }
    }
    Report(breaches, "the letters");
}

TEST_P(WordListTest, HasNoDuplicateWithinAFamily) {
    std::vector<std::string> breaches;
    for (std::size_t f = 0; f < families_.size(); ++f) {
        std::set<std::string> seen;
        for (const std::string& word : families_[f]) {
            // Empty words are left to the format test. A word that appears three times gives two
            // breaches, one for each repeat.
            if (!word.empty() && !seen.insert(word).second) {
                breaches.push_back(Family(f) + ": word \"" + word + "\" appears more than once");
            }
        }
    }
    Report(breaches, "the no-duplicate rule");
}

INSTANTIATE_TEST_SUITE_P(ShippedLists, WordListTest, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<Language>& param) { return std::string(param.param.name); });

}  // namespace
