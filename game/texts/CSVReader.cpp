/*
 * Turns CSV text into typed rows in stages: lines, raw cells, trimmed cells, then a try at an
 * integer, a float and finally plain text. Quotes matter only while commas are being split, so a
 * line break inside quotes still ends the line. Header and Read both use the column names
 * untrimmed, so the names Header gives are the keys of the rows Read gives. No state is kept
 * between calls.
 */
#include "game/texts/CSVReader.h"

#include <cstdlib>
#include <limits>

namespace {

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text without its surrounding white space.
std::string Stripped(const std::string& text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && IsWhite(text[begin])) ++begin;
    while (end > begin && IsWhite(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

// Leaves out untouched on failure, so ParseCSVCell can go on to the float reader. An empty cell or
// a lone sign fails.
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
        // Stopping once the magnitude passes 2147483648 keeps value from overflowing however many
        // digits follow. That one step past the largest int32 is let through for "-2147483648";
        // without the minus it fails the check below and the cell becomes a float.
        if (value > 2147483648LL) return false;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<std::int32_t>::max()) return false;
    out = static_cast<std::int32_t>(value);
    return true;
}

// b must be in lower case: only a is folded, and only its ASCII letters.
bool EqualsIgnoringCase(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != b[i]) return false;
    }
    return i == a.size() && !b[i];
}

// Copies the accepted characters into plain and converts that, so "1,234.5" is read as "1234.5".
// ".5" and "5." pass; "1e" and "12 kg" fail.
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
    // A cell holding just this word counts as a number, so a caller that wants the letters must
    // take them from the text field.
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
    // Anything left over, such as a second decimal point, makes the cell plain text instead of a
    // number cut short.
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
    // Backslashes go after the outer quotes, so an escaped quote inside the cell stays: "a\"b"
    // becomes a"b.
    std::erase(trimmed, '\\');
    return trimmed;
}

CSVValue ParseCSVCell(const std::string& text) {
    std::int32_t integer = 0;
    // The integer comes first because ReadFloat would take the same digits. "1,234" fails here on
    // its comma and becomes the float 1234. The text is kept beside the number, so "007" is not
    // lost when it reads as 7.
    if (ReadInt(text, integer)) return {integer, text};
    float real = 0;
    if (ReadFloat(text, real)) return {real, text};
    return {text, text};
}

std::vector<std::string> SplitCSVLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t last = 0;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        lines.emplace_back(text.substr(last, i - last));
        // CR LF and LF CR are one line end each; any other CR or LF is one by itself.
        const bool pair = i + 1 < text.size() && (text[i + 1] == '\r' || text[i + 1] == '\n') && text[i + 1] != c;
        i += pair ? 2 : 1;
        last = i;
    }
    // Added even when the text ends in a line break, which gives a last empty line that Read
    // skips. Empty text gives one empty line, so lines[0] exists for every input.
    lines.emplace_back(text.substr(last));
    return lines;
}

std::vector<std::string> SplitCSVCells(std::string_view line) {
    // A comma splits when an even number of double quotes follows it on the line: counted
    // from the end, in one pass.
    std::size_t quotesAfter = 0;
    std::vector<bool> splits(line.size(), false);
    std::size_t count = 0;
    for (std::size_t i = line.size(); i-- > 0;) {
        // In a,"b,c",d the last comma has no quote after it and splits, the middle one has one and
        // stays in its cell, and the first has two and splits. The quotes stay in the pieces;
        // TrimCSVCell removes them later.
        if (line[i] == '"') ++quotesAfter;
        else if (line[i] == ',' && quotesAfter % 2 == 0) {
            splits[i] = true;
            ++count;
        }
    }
    std::vector<std::string> cells;
    cells.reserve(count + 1);
    std::size_t last = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (!splits[i]) continue;
        cells.emplace_back(line.substr(last, i - last));
        last = i + 1;
    }
    cells.emplace_back(line.substr(last));
    return cells;
}

namespace {
// A byte-order mark is no part of the first column's name.
std::string_view WithoutByteOrderMark(std::string_view data) {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    return data.substr(0, kMark.size()) == kMark ? data.substr(kMark.size()) : data;
}
}  // namespace

std::vector<std::string> CSVReader::Header(const std::string& data) {
    const std::string_view text = WithoutByteOrderMark(data);
    // Without a line break this is npos, and the whole text is taken as the header.
    const std::size_t end = text.find_first_of("\r\n");
    return SplitCSVCells(text.substr(0, end));
}

std::vector<CSVRow> CSVReader::Read(const std::string& data) {
    std::vector<CSVRow> rows;
    const std::vector<std::string> lines = SplitCSVLines(WithoutByteOrderMark(data));
    if (lines.size() <= 1) return rows;
    const std::vector<std::string> header = SplitCSVCells(lines[0]);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> cells = SplitCSVCells(lines[i]);
        // Even an empty line gives one cell, so cells[0] exists. The test looks at the raw cell: a
        // first cell of two quotes and nothing else keeps its row.
        if (cells[0].empty()) continue;
        CSVRow row;
        // A row shorter than the header gets no entry for the columns it lacks, so Find returns
        // null for them, whereas an empty cell is stored as an empty string.
        for (std::size_t j = 0; j < header.size() && j < cells.size(); ++j)
            row.Set(header[j], ParseCSVCell(TrimCSVCell(cells[j])));
        rows.push_back(std::move(row));
    }
    return rows;
}
