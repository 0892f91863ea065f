#include "game/texts/CSVReader.h"

#include <cstdlib>
#include <limits>
#include <regex>

#include "engine/services/Log.h"

namespace {

const std::regex& SplitRegex() {
    static const std::regex re(CSVReader::SPLIT_RE, std::regex::ECMAScript | std::regex::optimize);
    return re;
}

const std::regex& LineSplitRegex() {
    static const std::regex re(CSVReader::LINE_SPLIT_RE, std::regex::ECMAScript | std::regex::optimize);
    return re;
}

// Every piece between the matches, empty pieces included: n matches give n + 1 pieces.
std::vector<std::string> RegexSplit(const std::string& text, const std::regex& re) {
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

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text without its surrounding white space.
std::string Stripped(const std::string& text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && IsWhite(text[begin])) ++begin;
    while (end > begin && IsWhite(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

bool ReadInt(const std::string& text, std::int32_t& out) {
    const std::string s = Stripped(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    if (i == s.size()) return false;
    long long value = 0;
    for (; i < s.size(); ++i) {
        if (!IsDigit(s[i])) return false;
        value = value * 10 + (s[i] - '0');
        if (value > 2147483648LL) return false;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<std::int32_t>::max()) return false;
    out = static_cast<std::int32_t>(value);
    return true;
}

bool EqualsIgnoringCase(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != b[i]) return false;
    }
    return i == a.size() && !b[i];
}

bool ReadFloat(const std::string& text, float& out) {
    const std::string s = Stripped(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    const std::string rest = s.substr(i);
    if (EqualsIgnoringCase(rest, "infinity") || rest == "\xE2\x88\x9E") {
        out = negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
        return true;
    }
    if (EqualsIgnoringCase(rest, "nan")) {
        out = std::numeric_limits<float>::quiet_NaN();
        return true;
    }
    // Digits (with group commas after the first digit), an optional fraction, an optional
    // exponent; at least one digit before the exponent.
    std::string plain = negative ? "-" : "";
    bool digits = false;
    for (; i < s.size() && (IsDigit(s[i]) || (s[i] == ',' && digits)); ++i) {
        if (s[i] == ',') continue;
        plain += s[i];
        digits = true;
    }
    if (i < s.size() && s[i] == '.') {
        plain += s[i++];
        for (; i < s.size() && IsDigit(s[i]); ++i) {
            plain += s[i];
            digits = true;
        }
    }
    if (!digits) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        plain += s[i++];
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) plain += s[i++];
        if (i == s.size() || !IsDigit(s[i])) return false;
        for (; i < s.size() && IsDigit(s[i]); ++i) plain += s[i];
    }
    if (i != s.size()) return false;
    // strtof reads the C locale's decimal point, which the program never changes.
    const float value = std::strtof(plain.c_str(), nullptr);
    out = value;  // out-of-range values read as infinity or zero, as they round
    return true;
}

}  // namespace

std::string TrimCSVCell(const std::string& cell) {
    const std::size_t begin = cell.find_first_not_of(CSVReader::TRIM_CHARS);
    if (begin == std::string::npos) return {};
    const std::size_t end = cell.find_last_not_of(CSVReader::TRIM_CHARS);
    std::string trimmed = cell.substr(begin, end - begin + 1);
    std::erase(trimmed, '\\');
    return trimmed;
}

CSVValue ParseCSVCell(const std::string& text) {
    std::int32_t integer = 0;
    if (ReadInt(text, integer)) return {integer, text};
    float real = 0;
    if (ReadFloat(text, real)) return {real, text};
    return {text, text};
}

namespace {
// The cell expression looks ahead to the end of the line from every comma, and the regular
// expression engine does so by recursion: a line far longer than any text table holds would
// exhaust the stack. Such a line is reported and skipped.
bool ReadableLine(const std::string& line, std::size_t number) {
    if (line.size() <= CSVReader::kLongestLine) return true;
    engine::Log::Error("CSV line " + std::to_string(number) + " is too long to read (" + std::to_string(line.size()) +
                       " bytes); skipped");
    return false;
}
}  // namespace

std::vector<CSVRow> CSVReader::Read(const std::string& data) {
    std::vector<CSVRow> rows;
    const std::vector<std::string> lines = RegexSplit(data, LineSplitRegex());
    if (lines.size() <= 1 || !ReadableLine(lines[0], 1)) return rows;
    const std::vector<std::string> header = RegexSplit(lines[0], SplitRegex());
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (!ReadableLine(lines[i], i + 1)) continue;
        const std::vector<std::string> cells = RegexSplit(lines[i], SplitRegex());
        if (cells.empty() || cells[0].empty()) continue;
        CSVRow row;
        for (std::size_t j = 0; j < header.size() && j < cells.size(); ++j)
            row.Set(header[j], ParseCSVCell(TrimCSVCell(cells[j])));
        rows.push_back(std::move(row));
    }
    return rows;
}
