#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/Log.h"
#include "game/texts/CSVReader.h"

namespace {

// The string cells of every row, in column order, as "name=value".
std::vector<std::vector<std::string>> Dump(const std::vector<CSVRow>& rows) {
    std::vector<std::vector<std::string>> out;
    for (const CSVRow& row : rows) {
        std::vector<std::string> cells;
        for (const auto& [name, cell] : row.Cells()) cells.push_back(name + "=" + cell.text);
        out.push_back(cells);
    }
    return out;
}

using Rows = std::vector<std::vector<std::string>>;

TEST(CSVReaderTest, QuotedCellsKeepTheirCommasAndLoseEveryOuterQuote) {
    EXPECT_EQ(Dump(CSVReader::Read("Code,A,B\nx,\"a, b\",c\n")), (Rows{{"Code=x", "A=a, b", "B=c"}}));
    EXPECT_EQ(Dump(CSVReader::Read("Code,A\nx,\"\"twice\"\"\n")), (Rows{{"Code=x", "A=twice"}}));
    // A doubled quote inside a cell is not an escape: both characters stay.
    EXPECT_EQ(Dump(CSVReader::Read("Code,A\nx,\"say \"\"hi\"\" now\"\n")), (Rows{{"Code=x", "A=say \"\"hi\"\" now"}}));
}

TEST(CSVReaderTest, AnOverlongLineIsReportedAndSkippedAndTheRestIsRead) {
    engine::LogCapture log;
    const std::string huge = "y," + std::string(200000, 'a');
    EXPECT_EQ(Dump(CSVReader::Read("Code,A\nx,1\n" + huge + "\nz,2\n")), (Rows{{"Code=x", "A=1"}, {"Code=z", "A=2"}}));
    EXPECT_TRUE(log.Contains("CSV line 3 is too long to read (200002 bytes); skipped"));
    EXPECT_TRUE(CSVReader::Read(std::string(9000, 'C') + "\nx\n").empty()) << "an unreadable header gives no rows";
    const std::string longest = "w," + std::string(CSVReader::kLongestLine - 2, 'b');
    EXPECT_EQ(CSVReader::Read("Code,A\n" + longest + "\n").size(), 1u) << "a line at the limit is still read";
}

TEST(CSVReaderTest, BackslashesGoAfterTheQuotesAreTrimmed) {
    struct Case {
        const char* cell;
        const char* expected;
    };
    const Case cases[] = {
        {R"(a\b\\c)", "abc"},                      // every backslash goes
        {R"(say \"hi\" now)", R"(say "hi" now)"},  // an escaped quote inside stays a quote
        {R"("ends\")", "ends"},                    // the final quote is trimmed first, then the backslash
        {R"(\n)", "n"},                            // no escape sequences
    };
    for (const Case& c : cases) {
        const auto rows = CSVReader::Read(std::string("Code,A\nx,") + c.cell + "\n");
        ASSERT_EQ(rows.size(), 1u) << c.cell;
        EXPECT_EQ(rows[0].Find("A")->text, c.expected) << c.cell;
    }
}

TEST(CSVReaderTest, LineEndsOfEveryKindGiveTheSameRows) {
    const Rows expected = {{"Code=a", "X=1"}, {"Code=b", "X=2"}};
    for (const char* text :
         {"Code,X\r\na,1\r\nb,2", "Code,X\na,1\nb,2\n", "Code,X\ra,1\rb,2\r", "Code,X\n\ra,1\n\rb,2"})
        EXPECT_EQ(Dump(CSVReader::Read(text)), expected) << text;
}

TEST(CSVReaderTest, BlankLinesLinesStartingWithACommaAndTheFinalLineEndGiveNoRow) {
    EXPECT_EQ(Dump(CSVReader::Read("Code,X\n\na,1\n,skipped\n\r\nb,2\n")),
              (Rows{{"Code=a", "X=1"}, {"Code=b", "X=2"}}));
    EXPECT_TRUE(CSVReader::Read("Code,X").empty());
    EXPECT_TRUE(CSVReader::Read("").empty());
    EXPECT_TRUE(CSVReader::Read("Code,X\n").empty());
}

TEST(CSVReaderTest, RowsTakeAsManyCellsAsThereAreColumns) {
    EXPECT_EQ(Dump(CSVReader::Read("Code,A\nx,1,2,3\ny\n")), (Rows{{"Code=x", "A=1"}, {"Code=y"}}));
    // Header cells are taken as they stand; a name used twice keeps its first place and the later cell.
    EXPECT_EQ(Dump(CSVReader::Read("\"Code\",A,A\nx,1,2\n")), (Rows{{"\"Code\"=x", "A=2"}}));
}

TEST(CSVReaderTest, CellsThatReadAsNumbersBecomeNumbers) {
    const auto rows = CSVReader::Read("Code,I,F,S,G\nx,12,1.5,twelve,\"1,000\"\n");
    ASSERT_EQ(rows.size(), 1u);
    const CSVRow& row = rows[0];
    ASSERT_TRUE(row.Find("I")->IsInt());
    EXPECT_EQ(std::get<std::int32_t>(row.Find("I")->value), 12);
    ASSERT_TRUE(row.Find("F")->IsFloat());
    EXPECT_FLOAT_EQ(std::get<float>(row.Find("F")->value), 1.5f);
    EXPECT_TRUE(row.Find("S")->IsString());
    ASSERT_TRUE(row.Find("G")->IsFloat());
    EXPECT_FLOAT_EQ(std::get<float>(row.Find("G")->value), 1000.0f);
    EXPECT_EQ(row.Find("G")->text, "1,000");
}

TEST(CSVReaderTest, NumberRulesOfACell) {
    enum Kind { Int, Float, String };
    struct Case {
        const char* text;
        Kind kind;
    };
    const Case cases[] = {
        {"0", Int},           {" -7 ", Int},         {"+42", Int},        {"2147483647", Int},
        {"-2147483648", Int}, {"2147483648", Float}, {"1e3", Float},      {".5", Float},
        {"5.", Float},        {"-1.25E-2", Float},   {"Infinity", Float}, {"12abc", String},
        {"1.2.3", String},    {"e5", String},        {"", String},        {"-", String},
        {"1 2", String},      {",5", String},        {"Hola", String},    {"007", Int},
    };
    for (const Case& c : cases) {
        const CSVValue value = ParseCSVCell(c.text);
        const Kind kind = value.IsInt() ? Int : value.IsFloat() ? Float : String;
        EXPECT_EQ(kind, c.kind) << '"' << c.text << '"';
        EXPECT_EQ(value.text, c.text);
    }
}

}  // namespace
