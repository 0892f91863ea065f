#pragma once

#include <regex>
#include <string>
#include <vector>

#include "game/texts/CSVReader.h"

// The reader's splitting rules run as the regular expressions they are written as: the
// reference that the one-pass scanner is checked against. Only for short lines (the engine
// recurses per character of the lookahead).
namespace csvreference {

inline std::vector<std::string> RegexSplit(const std::string& text, const std::regex& re) {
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

inline std::vector<std::string> Lines(const std::string& text) {
    static const std::regex re(CSVReader::LINE_SPLIT_RE, std::regex::ECMAScript);
    return RegexSplit(text, re);
}
inline std::vector<std::string> Cells(const std::string& line) {
    static const std::regex re(CSVReader::SPLIT_RE, std::regex::ECMAScript);
    return RegexSplit(line, re);
}

}  // namespace csvreference
