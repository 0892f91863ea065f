/*
 * Checks how a locale becomes a language name, in two steps: which environment variable supplies
 * the locale, and which name that locale gets. The variables come from a map instead of the real
 * environment, so the results don't depend on the machine.
 */
#include <gtest/gtest.h>

#include <map>

#include "app/LocaleLanguage.h"

namespace {

std::string From(const std::map<std::string, std::string>& environment) {
    // The returned pointer leads into the caller's map, which outlives this call.
    return app::SystemLanguageFrom([&](const char* name) -> const char* {
        auto it = environment.find(name);
        return it == environment.end() ? nullptr : it->second.c_str();
    });
}

TEST(LocaleLanguageTest, TheFirstSetLocaleVariableCounts) {
    EXPECT_EQ(From({{"LANGUAGE", "fr_FR"}, {"LC_ALL", "de_DE.UTF-8"}, {"LANG", "es_ES.UTF-8"}}), "French");
    // An empty variable counts as unset: LANGUAGE is passed over and LC_ALL gives German.
    EXPECT_EQ(From({{"LANGUAGE", ""}, {"LC_ALL", "de_DE.UTF-8"}, {"LANG", "es_ES.UTF-8"}}), "German");
    EXPECT_EQ(From({{"LC_ALL", ""}, {"LC_MESSAGES", "it_IT.UTF-8"}, {"LANG", "es_ES.UTF-8"}}), "Italian");
    EXPECT_EQ(From({{"LANG", "uk_UA.UTF-8"}}), "Ukrainian");
    EXPECT_EQ(From({{"LANGUAGE", "pt_BR:en_US"}}), "Portuguese");
    EXPECT_EQ(From({}), "English");
}

TEST(LocaleLanguageTest, LocalesMapToTheEnglishNamesOfTheirLanguages) {
    // Chinese alone is split by territory. C and POSIX count as English, while an empty or
    // unfamiliar locale is Unknown.
    const std::pair<const char*, const char*> cases[] = {
        {"es", "Spanish"},
        {"fr_CA", "French"},
        {"pt_PT.UTF-8", "Portuguese"},
        {"ru_RU", "Russian"},
        {"de_AT@euro", "German"},
        {"it", "Italian"},
        {"id_ID", "Indonesian"},
        {"pl_PL", "Polish"},
        {"tr_TR", "Turkish"},
        {"uk", "Ukrainian"},
        {"en_GB.UTF-8", "English"},
        {"zh_CN.UTF-8", "ChineseSimplified"},
        {"zh_TW", "ChineseTraditional"},
        {"C", "English"},
        {"POSIX", "English"},
        {"C.UTF-8", "English"},
        {"ca_ES", "Catalan"},
        {"EN_us", "English"},
        {"xx_YY", "Unknown"},
        {"", "Unknown"},
    };
    for (const auto& [locale, name] : cases) EXPECT_EQ(app::LanguageNameOfLocale(locale), name) << locale;
}

}  // namespace
