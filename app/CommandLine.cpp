/*
 * Splits a line into words and notes where each began, so a handler can use either the unquoted
 * word or the line's raw text from that word on. The number readers accept a word only when it is
 * a number from end to end.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace app {

std::optional<CommandLine> CommandLine::Parse(const std::string& line) {
    CommandLine c;
    c.line_ = line;
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size()) break;
        // Noted before the opening quote is skipped, and once per word, so starts_ and words_ stay
        // the same length. For say "a b" c the starts are 0, 4 and 10, and RestFrom(1) gives "a b"
        // c with its quotes.
        c.starts_.push_back(i);
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                // A backslash before any other character stays in the word as an ordinary one.
                if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    word += line[i + 1];
                    i += 2;
                } else if (line[i] == '"') {
                    // The closing quote ends the word even with no space after it, so "a"b is read
                    // as two words, a and b.
                    ++i;
                    closed = true;
                    break;
                } else {
                    word += line[i++];
                }
            }
            if (!closed) return std::nullopt;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') word += line[i++];
        }
        c.words_.push_back(std::move(word));
    }
    return c;
}

std::string CommandLine::RestFrom(std::size_t i) const {
    if (i >= starts_.size()) return {};
    return line_.substr(starts_[i]);
}

// Signs other than a minus, spaces and values too large for int are refused. out may be changed
// even when the result is false.
bool CommandLine::Int(std::size_t i, int& out) const {
    if (i >= words_.size()) return false;
    const std::string& w = words_[i];
    auto [end, error] = std::from_chars(w.data(), w.data() + w.size(), out);
    return error == std::errc() && end == w.data() + w.size();
}

bool CommandLine::Number(std::size_t i, double& out) const {
    // A pair of empty quotes makes an empty word. strtod would stop at once on its terminator, and
    // the word would pass as 0.
    if (i >= words_.size() || words_[i].empty()) return false;
    char* end = nullptr;
    out = std::strtod(words_[i].c_str(), &end);
    // "inf" and "nan" are no amounts: a wait of either would never end.
    return end && *end == '\0' && std::isfinite(out);
}

}  // namespace app
