/*
 * Splits the text at each LF, drops the CR that precedes it, then splits each line at its commas.
 * Every row has at least one cell, and even empty text gives one row, so callers may read the
 * first cell of any row.
 */
#include "game/texts/CSVReader12.h"

namespace Texts {

namespace {
std::vector<std::string> SplitAt(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::size_t last = 0;
    // After the last separator the rest is added outside the loop, so "a," gives "a" and an empty
    // piece.
    for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, last)) {
        pieces.push_back(text.substr(last, at - last));
        last = at + 1;
    }
    pieces.push_back(text.substr(last));
    return pieces;
}
}  // namespace

std::vector<std::vector<std::string>> CSVReader12::Read(const std::string& csvFile) {
    std::vector<std::string> lines = SplitAt(csvFile, '\n');
    // Every line but the last ends in the CR of its CR LF.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        if (!lines[i].empty()) lines[i].pop_back();
    std::vector<std::vector<std::string>> rows;
    rows.reserve(lines.size());
    for (const std::string& line : lines) rows.push_back(SplitAt(line, ','));
    return rows;
}

}  // namespace Texts
