#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>

// The device's system language on the desktop, as the English name the game expects
// ("Spanish", "ChineseSimplified"), read from the locale variables.
namespace app {

// The English name of a locale's language: "es_ES.UTF-8" gives "Spanish", "zh_TW" gives
// "ChineseTraditional", "C" and "POSIX" give "English"; "Unknown" for anything else.
inline std::string LanguageNameOfLocale(const std::string& locale) {
    std::string language;
    for (char c : locale) {
        if (c == '_' || c == '-' || c == '.' || c == '@' || c == ':') break;
        language += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    if (language == "c" || language == "posix") return "English";
    if (language == "zh") {
        const std::string region = locale.size() > 3 ? locale.substr(3, 2) : "";
        const bool traditional =
            region == "TW" || region == "HK" || region == "MO" || locale.find("Hant") != std::string::npos;
        return traditional ? "ChineseTraditional" : "ChineseSimplified";
    }
    static constexpr std::array<std::pair<const char*, const char*>, 40> kNames = {{
        {"en", "English"},    {"es", "Spanish"},   {"fr", "French"},     {"pt", "Portuguese"}, {"ru", "Russian"},
        {"de", "German"},     {"it", "Italian"},   {"id", "Indonesian"}, {"pl", "Polish"},     {"tr", "Turkish"},
        {"uk", "Ukrainian"},  {"ca", "Catalan"},   {"nl", "Dutch"},      {"sv", "Swedish"},    {"da", "Danish"},
        {"nb", "Norwegian"},  {"nn", "Norwegian"}, {"no", "Norwegian"},  {"fi", "Finnish"},    {"cs", "Czech"},
        {"sk", "Slovak"},     {"hu", "Hungarian"}, {"ro", "Romanian"},   {"bg", "Bulgarian"},  {"el", "Greek"},
        {"he", "Hebrew"},     {"ar", "Arabic"},    {"ja", "Japanese"},   {"ko", "Korean"},     {"th", "Thai"},
        {"vi", "Vietnamese"}, {"hi", "Hindi"},     {"ms", "Malay"},      {"eu", "Basque"},     {"gl", "Galician"},
        {"lt", "Lithuanian"}, {"lv", "Latvian"},   {"et", "Estonian"},   {"sl", "Slovenian"},  {"be", "Belarusian"},
    }};
    for (const auto& [code, name] : kNames)
        if (language == code) return name;
    return "Unknown";
}

// The language of the first of LANGUAGE, LC_ALL, LC_MESSAGES and LANG that is set and not
// empty (LANGUAGE may list several, separated by colons: the first counts); "English" when
// none is. `getVariable` answers none for an unset variable.
inline std::string SystemLanguageFrom(const std::function<const char*(const char*)>& getVariable) {
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getVariable(variable);
        if (value && *value) return LanguageNameOfLocale(value);
    }
    return "English";
}

// The same, from this process's environment.
std::string SystemLanguage();

}  // namespace app
