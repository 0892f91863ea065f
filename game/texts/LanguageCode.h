#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Texts {

// The languages of the game. Values 0 to 10 index every per-language table (word lists,
// filler alphabets); the names are the text table's column headings and the stored form of
// the "language" preference.
enum class LanguageCode : std::int32_t {
    EN = 0,
    ES = 1,
    FR = 2,
    PT = 3,
    RU = 4,
    DE = 5,
    IT = 6,
    ID = 7,
    PO = 8,
    TU = 9,
    UK = 10,
    UNSET = 999,
};

inline constexpr int kLanguageCount = 11;

// "EN", "ES", ... ; "UNSET" for the marker value.
const char* LanguageCodeName(LanguageCode code);
// The language of an exact, case-sensitive name; none for anything else.
std::optional<LanguageCode> ParseLanguageCode(const std::string& name);
inline int Index(LanguageCode code) { return static_cast<int>(code); }

}  // namespace Texts
