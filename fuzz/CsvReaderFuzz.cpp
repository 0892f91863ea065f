// The CSV reader and the text table over any text. Short lines are also split by the two
// regular expressions the scanners stand for, and both must give the same pieces.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/RegexSplit.h"
#include "game/texts/CSVReader.h"
#include "game/texts/Texts.h"

namespace {
// The expressions recurse per character and cost time quadratic in the line.
constexpr std::size_t kLongestCheckedLine = 512;

void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "CsvReaderFuzz: %s\n", what);
    std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    const std::vector<std::string> lines = SplitCSVLines(text);
    if (size <= 4 * kLongestCheckedLine) Check(lines == csvreference::Lines(text), "the lines differ");
    for (const std::string& line : lines) {
        const std::vector<std::string> cells = SplitCSVCells(line);
        if (line.size() <= kLongestCheckedLine) Check(cells == csvreference::Cells(line), "the cells differ");
    }

    const std::vector<std::string> header = CSVReader::Header(text);
    for (const CSVRow& row : CSVReader::Read(text)) {
        Check(row.Size() <= header.size(), "a row has more cells than the header");
        for (const auto& [name, cell] : row.Cells()) Check(row.Find(name) == &cell, "a column is found elsewhere");
    }

    const Texts::Texts table(text);
    for (const auto& [language, codes] : table.Table())
        for (const auto& [code, value] : codes) (void)table.GetText(language, code);
    return 0;
}
