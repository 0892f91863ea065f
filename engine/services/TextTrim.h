#pragma once

#include <cctype>
#include <string>

namespace engine {

// The text without the white space at both of its ends.
inline std::string TrimWhiteSpace(const std::string& text) {
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && space(text[begin])) ++begin;
    while (end > begin && space(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

}  // namespace engine
