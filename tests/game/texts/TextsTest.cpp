/*
 * Checks the text table built from CSV: lookups, fallbacks, and what is logged when the input is
 * odd. Small tables are written inline and passed to the constructor, or to Texts2, which uses a
 * plainer reader. Problems in a table do not stop a lookup; it answers with a visible fallback.
 * Warnings may be logged while the table is being built, so each LogCapture is created before the
 * table it watches. The last test maps system language names to language codes.
 */
#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/backends/headless/HeadlessPlatform.h"
#include "engine/services/Log.h"
#include "game/texts/CSVReader12.h"
#include "game/texts/SystemLanguage.h"
#include "game/texts/Texts.h"

namespace {

using Texts::LanguageCode;

// The row "empty" has a blank EN cell, and "list" has quoted commas. There is no FR column, which
// the test of missing columns relies on.
const char* kTable =
    "Code,EN,ES\n"
    "hello,Hello,Hola\n"
    "empty,,Vacío\n"
    "list,\"one, two\",\"uno, dos\"\n";

TEST(TextsTest, LooksUpATextAndFallsBackVisibly) {
    const Texts::Texts table(kTable);
    EXPECT_EQ(table.GetText(LanguageCode::ES, "hello"), "Hola");
    EXPECT_EQ(table.GetText(LanguageCode::EN, "list"), "one, two");
    // The two fallbacks differ: an unknown code is echoed with "Key Not Found", while a known code
    // with an empty cell gives "NoTextFound".
    EXPECT_EQ(table.GetText(LanguageCode::EN, "missing"), "missing Key Not Found");
    EXPECT_EQ(table.GetText(LanguageCode::EN, "empty"), "NoTextFound");
    // The empty code follows the same rule, which leaves the text starting with a space.
    EXPECT_EQ(table.GetText(LanguageCode::EN, ""), " Key Not Found");
}

TEST(TextsTest, ALanguageWithoutAColumnFallsBackWithOneWarning) {
    engine::LogCapture log;
    const Texts::Texts table(kTable);
    EXPECT_EQ(table.GetText(LanguageCode::FR, "hello"), "hello Key Not Found");
    EXPECT_EQ(table.GetText(LanguageCode::FR, "list"), "list Key Not Found");
    EXPECT_EQ(table.GetText(LanguageCode::UNSET, "hello"), "hello Key Not Found");
    // Two FR lookups came before this, and still there is just one warning.
    EXPECT_EQ(log.Count("Texts: the table has no column for FR"), 1);
}

TEST(TextsTest, ATableThatCannotBeBuiltAnswersWithTheFallback) {
    struct Case {
        const char* csv;
        const char* error;
    };
    // One fault per table: a heading that is no language, a header with no row under it, and a
    // first column not called Code. A single bad heading is enough to drop the good EN column as
    // well.
    const Case cases[] = {
        {"Code,EN,Klingon\nhello,Hello,nuqneH\n",
         "Texts: the column heading 'Klingon' is not a language; the table is not built and every text shows its "
         "fallback"},
        {"Code,EN\n", "Texts: the table has no data line; every text shows its fallback"},
        {"Key,EN\nhello,Hello\n", "Texts: the table has no Code column; every text shows its fallback"},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        const Texts::Texts table(c.csv);
        EXPECT_EQ(table.GetText(LanguageCode::EN, "hello"), "hello Key Not Found") << c.csv;
        EXPECT_TRUE(log.Contains(c.error)) << c.csv;
        EXPECT_TRUE(table.Table().empty());
    }
}

TEST(TextsTest, CellsThatReadAsNumbersKeepTheirText) {
    engine::LogCapture log;
    // Here 007 and 1.50 are cells that read as numbers, and 42 is a code that does. Showing the
    // parsed values would give 7 and 1.5.
    const Texts::Texts table("Code,EN,ES\nagent,007,1.50\n42,answer,respuesta\n");
    EXPECT_EQ(table.GetText(LanguageCode::EN, "agent"), "007");
    EXPECT_EQ(table.GetText(LanguageCode::ES, "agent"), "1.50");
    EXPECT_EQ(table.GetText(LanguageCode::ES, "42"), "respuesta");
    EXPECT_TRUE(log.Contains("Texts: the EN text of agent reads as a number; kept as text"));
    EXPECT_TRUE(log.Contains("Texts: the code 42 reads as a number; kept as text"));
}

TEST(TextsTest, ShortRowsAndDuplicateCodesAreReportedAndTheRestIsKept) {
    engine::LogCapture log;
    // The row "short" ends before ES, and "same" occurs twice. Only the missing or repeated cell
    // is affected: "short" still has its EN text and the rows around it stay intact.
    const Texts::Texts table("Code,EN,ES\nhello,Hello,Hola\nshort,Short\nsame,First,Primero\nsame,Second,Segundo\n");
    EXPECT_EQ(table.GetText(LanguageCode::EN, "short"), "Short");
    EXPECT_EQ(table.GetText(LanguageCode::ES, "short"), "short Key Not Found");
    EXPECT_EQ(table.GetText(LanguageCode::ES, "same"), "Primero");
    EXPECT_EQ(table.GetText(LanguageCode::ES, "hello"), "Hola");
    EXPECT_TRUE(log.Contains("Texts: the row short has no ES cell"));
    EXPECT_TRUE(log.Contains("Texts: the code same appears twice in ES; the first is kept"));
}

TEST(TextsTest, TheHeaderDecidesWhichLanguageColumnsExist) {
    engine::LogCapture log;
    // The short row comes first on purpose. If the columns were taken from the first data row, ES
    // would be lost for "hello" too.
    const Texts::Texts table("Code,EN,ES\nshort,Short\nhello,Hello,Hola\n");
    EXPECT_EQ(table.GetText(LanguageCode::EN, "hello"), "Hello");
    EXPECT_EQ(table.GetText(LanguageCode::ES, "hello"), "Hola");
    EXPECT_EQ(table.GetText(LanguageCode::ES, "short"), "short Key Not Found");
    EXPECT_TRUE(log.Contains("Texts: the row short has no ES cell"));
}

TEST(TextsTest, ATableSavedWithAByteOrderMarkIsBuilt) {
    engine::LogCapture log;
    // Were the mark kept, the first heading would be its three bytes followed by Code, and no Code
    // column would be found.
    const Texts::Texts table(std::string("\xEF\xBB\xBF") + kTable);
    EXPECT_EQ(table.GetText(LanguageCode::ES, "hello"), "Hola");
    EXPECT_FALSE(log.Contains("Texts: the table has no Code column; every text shows its fallback"));
}

TEST(TextsTest, ThePlainReaderSplitsAtEveryCommaAndKeepsCellsRaw) {
    // Quotes stay in the cell, and "b,," gives three cells because the empty ones count, the last
    // included.
    EXPECT_EQ(Texts::CSVReader12::Read("Code,EN\r\na,\"x\"\r\nb,,"),
              (std::vector<std::vector<std::string>>{{"Code", "EN"}, {"a", "\"x\""}, {"b", "", ""}}));
    Texts::Texts table;
    // The final cell is a backslash and an x. CSVReader would drop the backslash, but this path
    // keeps it.
    table.Texts2("Code,EN,ES\r\nhello,Hello,Hola\r\nnum,12,\\x");
    EXPECT_EQ(table.GetText(LanguageCode::ES, "hello"), "Hola");
    EXPECT_EQ(table.GetText(LanguageCode::EN, "num"), "12");
    EXPECT_EQ(table.GetText(LanguageCode::ES, "num"), "\\x");
}

TEST(TextsTest, TheSystemLanguageNameChoosesTheDefaultLanguage) {
    struct Case {
        const char* name;
        LanguageCode expected;
    };
    // A name matches when it contains a language's word, so BrazilianPortuguese gives PT. If it
    // contains two, the one tested first wins, and a name with none gives EN.
    const Case cases[] = {
        {"Spanish", LanguageCode::ES},
        {"Portuguese", LanguageCode::PT},
        {"Ukrainian", LanguageCode::UK},
        {"Indonesian", LanguageCode::ID},
        {"Polish", LanguageCode::PO},
        {"Turkish", LanguageCode::TU},
        {"ChineseSimplified", LanguageCode::EN},
        {"Catalan", LanguageCode::EN},
        {"Unknown", LanguageCode::EN},
        {"spanish", LanguageCode::EN},  // the words are matched case-sensitively
        {"BrazilianPortuguese", LanguageCode::PT},
        {"RussianFrench", LanguageCode::FR},      // French is tested before Russian
        {"PortugueseRussian", LanguageCode::RU},  // and Russian before Portuguese
    };
    for (const Case& c : cases) EXPECT_EQ(Texts::LanguageForSystemLanguage(c.name), c.expected) << c.name;

    // GetSystemLanguage is static and takes no argument, so the App built here is what supplies
    // the Italian device setting.
    engine::AppOptions options;
    options.device.systemLanguage = "Italian";
    engine::App app(options, std::make_unique<engine::HeadlessPlatform>());
    EXPECT_EQ(Texts::Texts::GetSystemLanguage(), LanguageCode::IT);
}

}  // namespace
