/*
 * Checks the game's own Texts.csv, not a sample: the file is read from the source assets and
 * loaded into a Texts table, which is then asked for each listed code in each language. A code
 * used by a new label has to be added to the list here to be covered.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/services/Log.h"
#include "game/texts/CSVReader.h"
#include "game/texts/Texts.h"

namespace {

using Texts::LanguageCode;

// Binary mode leaves the line ends as they are in the file. A file that cannot be opened gives an
// empty string, which the first test asserts against.
std::string ReadAsset() {
    std::ifstream file(std::string(SOPA_SOURCE_ASSETS_DIR) + "/Texts.csv", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Every code a label of the game shows.
const char* const kCodes[] = {
    "settings_title", "settings_sound", "settings_language", "language_name", "settings_close", "rate_title",
    "rate_yes",       "rate_no",        "prompt_title",      "prompt_text",   "prompt_rate",    "prompt_close",
    "prompt_never",   "game_new",       "game_hint",         "game_words",    "game_time",      "game_well_done",
    "game_size",      "consent_title",  "consent_line1",     "consent_line2", "consent_line3",  "consent_yes",
    "consent_no",     "gate_title",     "gate_q1",           "gate_q2",       "gate_clear",     "gate_ok",
    "gate_close",     "gate_wait",
};

TEST(TextsAssetTest, EveryCodeHasAPlainTextInEveryLanguage) {
    const std::string csv = ReadAsset();
    ASSERT_FALSE(csv.empty());
    // Placed before the table is built, so that complaints made while loading are caught too.
    engine::LogCapture log;
    const Texts::Texts table(csv);
    // The message after << is evaluated only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.Lines().empty()) << log.Texts().front();
    for (int i = 0; i < Texts::kLanguageCount; ++i) {
        const auto language = static_cast<LanguageCode>(i);
        for (const char* code : kCodes) {
            // A missing text comes back as a marker string and not as an error, so both markers
            // have to be ruled out.
            const std::string text = table.GetText(language, code);
            EXPECT_EQ(text.find("Key Not Found"), std::string::npos)
                << code << " in " << Texts::LanguageCodeName(language);
            EXPECT_NE(text, "NoTextFound") << code << " in " << Texts::LanguageCodeName(language);
        }
    }
    // A cell such as "12" would be parsed into a number; this holds all cells, the codes included,
    // to plain strings.
    for (const CSVRow& row : CSVReader::Read(csv))
        for (const auto& [column, cell] : row.Cells()) EXPECT_TRUE(cell.IsString()) << column << ": " << cell.text;
}

TEST(TextsAssetTest, EachLanguageIsNamedInItself) {
    const Texts::Texts table(ReadAsset());
    // Listed in the order of the LanguageCode values, as the loop uses its index for both; a
    // language inserted in the middle needs its name at the same place.
    const char* const names[] = {"English",  "Español",          "Français", "Português", "Русский",   "Deutsch",
                                 "Italiano", "Bahasa Indonesia", "Polski",   "Türkçe",    "Українська"};
    for (int i = 0; i < Texts::kLanguageCount; ++i)
        EXPECT_EQ(table.GetText(static_cast<LanguageCode>(i), "language_name"), names[i]);
}

}  // namespace
