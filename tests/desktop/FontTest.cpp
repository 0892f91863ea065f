/*
 * Checks that FontFinder finds usable font files and that FontLibrary covers the game's letters
 * and measures text with them. Find returns a regular and a bold path, from which the library is
 * built, so most of these tests need the fonts to be installed on the machine. The last one gives
 * the library no files at all.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/backends/sdl/FontFinder.h"
#include "engine/backends/sdl/FontLibrary.h"
#include "engine/services/Log.h"
#include "engine/services/Utf8.h"

namespace {

TEST(Fonts, TheFontFoundDrawsEveryLetterOfTheElevenAlphabets) {
    engine::FontLibrary fonts(engine::FontFinder::Find("", ""));
    ASSERT_TRUE(fonts.HasFont()) << "install fonts-dejavu-core";
    EXPECT_FALSE(fonts.Files().bold.empty());
    const char* alphabets[] = {
        "ABCDEFGHIJKLMNÑOPQRSTUVWXYZ",
        "ÀÂÇÉÈÊËÎÏÔŒÙÛÜŸ",
        "ÇÁÀÂÃÉÊÍÓÔÕÚ",
        "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ",
        "ÄÖßÜ",
        "ĄĆĘŁŃÓŚŹŻ",
        "ıABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ",
        "АБВГҐДЕЄЖЗИІЇЙКЛМНОПРСТУФХЦЧШЩЬЮЯ",
    };
    // Missing works on code points. Its result is encoded back to UTF-8 so that a failure prints
    // the very letters the font lacks.
    for (const char* alphabet : alphabets)
        EXPECT_EQ(engine::Utf8::Encode(fonts.Missing(engine::Utf8::Decode(alphabet))), "") << alphabet;
}

TEST(Fonts, AFontFileGivenOnTheCommandLineWinsAndAMissingOneFallsBack) {
    const engine::FontFiles found = engine::FontFinder::Find("", "");
    ASSERT_FALSE(found.bold.empty());
    // The bold file serves as the given font because it is known to exist; it must come back as
    // the regular one.
    EXPECT_EQ(engine::FontFinder::Find(found.bold, "").regular, found.bold);

    // The capture has to exist before the call, since it is there to collect the warning that Find
    // logs.
    engine::LogCapture log;
    const engine::FontFiles fallback = engine::FontFinder::Find("no/such/font.ttf", "");
    EXPECT_EQ(fallback.regular, found.regular);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
    EXPECT_NE(log.Lines()[0].text.find("no/such/font.ttf"), std::string::npos);
}

// Fontconfig, loaded only when the usual folders lack the fonts, finds the same family.
TEST(Fonts, FontconfigIsAskedOnlyWhenTheFoldersLackTheFonts) {
    const engine::FontFiles asked = engine::FontFinder::FromFontconfig();
#ifdef SOPA_HAVE_FONTCONFIG
    EXPECT_EQ(std::filesystem::path(asked.regular).filename(), "DejaVuSans.ttf") << asked.regular;
    EXPECT_EQ(std::filesystem::path(asked.bold).filename(), "DejaVuSans-Bold.ttf") << asked.bold;
#else
    EXPECT_TRUE(asked.regular.empty());
#endif
}

TEST(Fonts, WidthsFollowTheTextTheSizeAndTheWeight) {
    engine::FontLibrary fonts(engine::FontFinder::Find("", ""));
    const float word = fonts.Width("WORD", 48, false);
    // Four letters at size 48 must take between 96 and 192, which is half to one font size a
    // letter. The doubled size below gets 10 % of leeway, as widths need not scale exactly.
    EXPECT_GT(word, 48 * 2);
    EXPECT_LT(word, 48 * 4);
    EXPECT_NEAR(fonts.Width("WORD", 96, false), 2 * word, word * 0.1f);
    EXPECT_GT(fonts.Width("WORD", 48, true), word);
    EXPECT_LT(fonts.Width("ii", 48, false), fonts.Width("WW", 48, false));
    EXPECT_EQ(fonts.Width("", 48, false), 0);
}

TEST(Fonts, WithoutAnyFontTextIsMeasuredRoughly) {
    engine::FontLibrary none(engine::FontFiles{});
    EXPECT_FALSE(none.HasFont());
    // The rough measure is 0.55 of the font size a letter: 4 x 0.55 x 100 = 220.
    EXPECT_FLOAT_EQ(none.Width("ABCD", 100, false), 4 * 55);
    EXPECT_EQ(none.Get(40, false), nullptr);
}

}  // namespace
