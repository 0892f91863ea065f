#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/texts/CSVValue.h"

// Reads a comma-separated text into rows of named cells. The first line names the columns;
// a cell may be wrapped in double quotes to hold commas. A UTF-8 byte-order mark at the start
// is skipped.
class CSVReader final {
public:
    // The two splitting rules, as regular expressions. The reader does not run them (their
    // lookahead costs time quadratic in the line and stack linear in it): SplitCSVCells and
    // SplitCSVLines give the same pieces in one pass.
    // A comma with an even number of double quotes between it and the end of the line.
    static inline const std::string SPLIT_RE = R"(,(?=(?:[^"]*"[^"]*")*(?![^"]*")))";
    // A line end: CR LF, LF CR, LF or CR, the two-character forms first.
    static inline const std::string LINE_SPLIT_RE = R"(\r\n|\n\r|\n|\r)";
    static inline const std::string TRIM_CHARS = "\"";

    // The data rows in line order. Lines whose first cell is empty are skipped; cells past the
    // header's columns are dropped; each cell loses its leading and trailing double quotes and
    // every backslash, and becomes an integer or a float when it reads as one.
    static std::vector<CSVRow> Read(const std::string& data);
    // The cells of the first line (the column names), as they stand.
    static std::vector<std::string> Header(const std::string& data);

    CSVReader() = delete;
};

// How a cell's text is read: an integer (digits with an optional sign and surrounding white
// space), else a float (also with a decimal point, an exponent and digit-group commas), else
// the text itself.
CSVValue ParseCSVCell(const std::string& text);
// The cell as the reader trims it: every leading and trailing double quote, then every
// backslash, removed.
std::string TrimCSVCell(const std::string& cell);
// The pieces between the matches of LINE_SPLIT_RE: n line ends give n + 1 lines.
std::vector<std::string> SplitCSVLines(std::string_view text);
// The pieces between the matches of SPLIT_RE in one line: n splitting commas give n + 1 cells.
std::vector<std::string> SplitCSVCells(std::string_view line);
