#pragma once

#include <regex>
#include <string>
#include <vector>

#include "game/texts/CSVReader.h"

// The reader's splitting rules run as the regular expressions they are written as: the
// reference that the one-pass scanner is checked against. Only for short lines (the engine
// recurses per character of the lookahead).
namespace csvreference {

inline std::vector<std::string> RegexSplit(const std::string& text, const std::string& expression) {
    const std::regex re(expression, std::regex::ECMAScript);
    std::vector<std::string> pieces;
    std::size_t last = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it) {
        const auto at = static_cast<std::size_t>(it->position());
        pieces.push_back(text.substr(last, at - last));
        last = at + static_cast<std::size_t>(it->length());
    }
    pieces.push_back(text.substr(last));
    return pieces;
}

inline std::vector<std::string> Lines(const std::string& text) { return RegexSplit(text, CSVReader::LINE_SPLIT_RE); }
inline std::vector<std::string> Cells(const std::string& line) { return RegexSplit(line, CSVReader::SPLIT_RE); }

}  // namespace csvreference
