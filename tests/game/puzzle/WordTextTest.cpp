// The word list's text helpers on the letters of every language: letters, not bytes.
#include <gtest/gtest.h>

#include "game/puzzle/WordText.h"

namespace {

TEST(WordTextTest, CapitalsAndReversalsWorkOnLettersOfEveryScript) {
    struct Case {
        const char* text;
        const char* capitals;
        const char* reversed;
    };
    const Case cases[] = {
        {"gato", "GATO", "otag"},       {"niño", "NIÑO", "oñin"},
        {"œuf", "ŒUF", "fuœ"},          {"żółw", "ŻÓŁW", "włóż"},
        {"ёжик", "ЁЖИК", "кижё"},       {"ґава", "ҐАВА", "аваґ"},
        {"straße", "STRAßE", "eßarts"},  // ß has no single capital
        {"ılık", "ıLıK", "kılı"},        // nor the Turkish dotless ı
        {"ÇİLEK", "ÇİLEK", "KELİÇ"},    {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(puzzle::ToCapitals(c.text), c.capitals) << c.text;
        EXPECT_EQ(puzzle::Reverse(c.text), c.reversed) << c.text;
    }
}

}  // namespace
