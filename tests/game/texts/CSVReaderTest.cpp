/*
 * Feeds small CSV texts to the reader and compares the rows, flattened by Dump into "name=value"
 * strings, with rows written out by hand. The line and cell scanners are checked differently:
 * their pieces must equal those cut by the regular expressions in csvreference. ParseCSVCell is
 * also tested on its own, for which texts count as whole numbers, as fractions or as plain
 * strings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/Log.h"
#include "fuzz/RegexSplit.h"
#include "game/texts/CSVReader.h"

namespace {

// The string cells of every row, in column order, as "name=value".
std::vector<std::vector<std::string>> Dump(const std::vector<CSVRow>& rows) {
    // Uses the cell's text and not its parsed value, so "1" and "1.0" stay distinct here. A column
    // the row has no cell for leaves no entry, which differs from an empty cell, "A=".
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

TEST(CSVReaderTest, LongLinesAreReadWhole) {
    // Lines far longer than any text table holds, of the kinds that cost the cell expression
    // the most: commas only, and quotes with commas between them.
    const std::string commas = "y," + std::string(200000, ',');
    // Each comma added here has an odd number of quotes after it, so it lies inside the quoted
    // cell and must not split it.
    std::string quoted = "q,\"a";
    for (int i = 0; i < 20000; ++i) quoted += ",\"\"";
    quoted += "\"";
    engine::LogCapture log;
    const auto rows = CSVReader::Read("Code,A\nx,1\n" + commas + "\n" + quoted + "\nz,2\n");
    // An ASSERT, since the lines below index the rows and would read past the end if one were
    // missing.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1].Find("Code")->text, "y");
    EXPECT_EQ(rows[1].Find("A")->text, "");
    // With two repeats the line would be q,"a,"",""" and the expected cell a,"", because the last
    // pair of quotes goes together with the closing one.
    std::string inner = quoted.substr(3);  // from the a, without the trailing quotes
    inner.erase(inner.find_last_not_of('"') + 1);
    EXPECT_EQ(rows[2].Find("A")->text, inner);
    EXPECT_EQ(rows[3].Find("A")->text, "2");
    EXPECT_TRUE(log.Lines().empty());
    // A header of many distinct names.
    std::string wide = "Code";
    // The header also serves as the data line, so each cell holds the name of its own column. Code
    // and 50000 further names make 50001 cells.
    for (int i = 0; i < 50000; ++i) wide += ",c" + std::to_string(i);
    const auto wideRows = CSVReader::Read(wide + "\n" + wide + "\n");
    ASSERT_EQ(wideRows.size(), 1u);
    EXPECT_EQ(wideRows[0].Size(), 50001u);
    EXPECT_EQ(wideRows[0].Find("c49999")->text, "c49999");
}

TEST(CSVReaderTest, TheScannerSplitsAsTheExpressionsDo) {
    // Many of these have unbalanced quotes, or bytes that are not valid UTF-8. The expected pieces
    // are not written out, because the expressions decide them; a change to the splitting rule
    // therefore has to reach both the expressions and the scanner.
    const char* lines[] = {
        "",
        ",",
        ",,,",
        "\"",
        "\",",
        ",\"",
        "a,\"b,c\",d",
        "a,\"b,c,d",
        "a,b\",c",
        "\"\",\"\",\"\"",
        "\"a,\"\"b\"\",c\",d",
        "a,\"\"\",\"\"\",b",
        "\",\",\",\",\"",
        "x\"y,z\"w,v",
        "\\\",\\\"",
        "a,,\"\",,\"",
        "trailing,",
        ",leading",
        "\xC3\xA9,\xE2\x82\xAC\",\"\xF0\x9F\x98\x80",
        "\xff\xfe,\"\x80,\"",
        "tab\t,space ,\"\v\f\"",
    };
    for (const char* text : lines) {
        const std::string line = text;
        EXPECT_EQ(SplitCSVCells(line), csvreference::Cells(line)) << line;
    }
    std::string withNul = "a,\"b";
    // Appended as a single char, because a string built from a literal would end at the zero byte.
    // The scanner must treat it as an ordinary character and go on to the end of the string.
    withNul += '\0';
    withNul += ",c\",d";
    EXPECT_EQ(SplitCSVCells(withNul), csvreference::Cells(withNul));

    // Both \r\n and \n\r can end a line, so mixed runs can be read in more than one way: "\r\n\r"
    // is \r\n and \r, or \r and \n\r. The scanner has to pair them as the expression does.
    const char* texts[] = {
        "",         "\n",           "\r",         "\r\n",     "\n\r",     "\r\r",
        "\n\n",     "\r\n\r",       "\n\r\n",     "\r\n\n\r", "\n\r\r\n", "a\r\nb\n\rc\nd\re",
        "\r\r\n\n", "x\n\n\r\r\ny", "\r\n\r\n\r", "end\r",
    };
    for (const char* text : texts) EXPECT_EQ(SplitCSVLines(text), csvreference::Lines(text)) << text;
}

TEST(CSVReaderTest, AByteOrderMarkIsSkipped) {
    // The literal is in two parts because a hex escape takes in all hex digits that follow:
    // written together, the C of Code would become part of \xBF.
    EXPECT_EQ(Dump(CSVReader::Read("\xEF\xBB\xBF"
                                   "Code,A\nx,1\n")),
              (Rows{{"Code=x", "A=1"}}));
    // Were the mark kept, the first column's name would start with three extra bytes and a lookup
    // of "Code" would miss it.
    EXPECT_EQ(CSVReader::Header("\xEF\xBB\xBF"
                                "Code,A\nx,1\n"),
              (std::vector<std::string>{"Code", "A"}));
    // Only at the very start, and only the whole mark.
    EXPECT_EQ(Dump(CSVReader::Read("\xEF\xBB"
                                   "Code,A\nx,1\n")),
              (Rows{{"\xEF\xBB"
                     "Code=x",
                     "A=1"}}));
}

TEST(CSVReaderTest, BackslashesGoAfterTheQuotesAreTrimmed) {
    struct Case {
        const char* cell;
        const char* expected;
    };
    // Raw literals, so the backslashes and quotes reach the reader just as they stand here.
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
    // The first and last texts stop without a line end and the middle two have one; neither form
    // may add or lose a row.
    const Rows expected = {{"Code=a", "X=1"}, {"Code=b", "X=2"}};
    for (const char* text :
         {"Code,X\r\na,1\r\nb,2", "Code,X\na,1\nb,2\n", "Code,X\ra,1\rb,2\r", "Code,X\n\ra,1\n\rb,2"})
        EXPECT_EQ(Dump(CSVReader::Read(text)), expected) << text;
}

TEST(CSVReaderTest, BlankLinesLinesStartingWithACommaAndTheFinalLineEndGiveNoRow) {
    // The line ",skipped" is dropped for its empty first cell, although its second cell has text.
    EXPECT_EQ(Dump(CSVReader::Read("Code,X\n\na,1\n,skipped\n\r\nb,2\n")),
              (Rows{{"Code=a", "X=1"}, {"Code=b", "X=2"}}));
    EXPECT_TRUE(CSVReader::Read("Code,X").empty());
    EXPECT_TRUE(CSVReader::Read("").empty());
    EXPECT_TRUE(CSVReader::Read("Code,X\n").empty());
}

TEST(CSVReaderTest, RowsTakeAsManyCellsAsThereAreColumns) {
    // The cells 2 and 3 have no column and are dropped. The short row y gets no A at all, not an
    // empty one.
    EXPECT_EQ(Dump(CSVReader::Read("Code,A\nx,1,2,3\ny\n")), (Rows{{"Code=x", "A=1"}, {"Code=y"}}));
    // Header cells are taken as they stand; a name used twice keeps its first place and the later cell.
    EXPECT_EQ(Dump(CSVReader::Read("\"Code\",A,A\nx,1,2\n")), (Rows{{"\"Code\"=x", "A=2"}}));
}

TEST(CSVReaderTest, CellsThatReadAsNumbersBecomeNumbers) {
    // G is quoted so that its comma stays in the cell and can be read as a grouping mark.
    const auto rows = CSVReader::Read("Code,I,F,S,G\nx,12,1.5,twelve,\"1,000\"\n");
    ASSERT_EQ(rows.size(), 1u);
    const CSVRow& row = rows[0];
    // Asserted first, since std::get throws when the variant holds another type.
    ASSERT_TRUE(row.Find("I")->IsInt());
    EXPECT_EQ(std::get<std::int32_t>(row.Find("I")->value), 12);
    ASSERT_TRUE(row.Find("F")->IsFloat());
    EXPECT_FLOAT_EQ(std::get<float>(row.Find("F")->value), 1.5f);
    EXPECT_TRUE(row.Find("S")->IsString());
    // A whole number with a grouping comma becomes a float, not an int, while its text keeps the
    // comma.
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
    // The int range is that of 32 bits: 2147483647 still fits, 2147483648 becomes a float. Spaces
    // around a number are accepted and spaces inside are not; leading zeros do no harm, but a
    // leading comma makes the cell a string.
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
        // The text stays as given whatever the kind, so " -7 " keeps its spaces.
        EXPECT_EQ(value.text, c.text);
    }
}

}  // namespace
