/*
 * Maps a system language name to a game language by looking for a known word anywhere in it. The
 * search is case-sensitive, and an empty or unlisted name gives English.
 */
#include "game/texts/SystemLanguage.h"

#include <array>
#include <utility>

namespace Texts {

LanguageCode LanguageForSystemLanguage(const std::string& systemLanguage) {
    static constexpr std::array<std::pair<const char*, LanguageCode>, 10> kWords = {{
        {"Spanish", LanguageCode::ES},
        {"French", LanguageCode::FR},
        {"Russian", LanguageCode::RU},
        {"Portuguese", LanguageCode::PT},
        {"German", LanguageCode::DE},
        {"Italian", LanguageCode::IT},
        {"Indonesian", LanguageCode::ID},
        {"Polish", LanguageCode::PO},
        {"Turkish", LanguageCode::TU},
        {"Ukrainian", LanguageCode::UK},
    }};
    // Matching a part of the name lets "Portuguese (Brazil)" give PT. No listed word contains
    // another, so the order matters only for a name that holds two of them.
    for (const auto& [word, language] : kWords)
        if (systemLanguage.find(word) != std::string::npos) return language;
    return LanguageCode::EN;
}

}  // namespace Texts
