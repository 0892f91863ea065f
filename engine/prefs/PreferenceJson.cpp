/*
 * Converts preferences to and from a JSON object that holds integers under "i" and strings under
 * "s". Read needs the whole text to parse and otherwise leaves the caller's values alone. Salvage
 * accepts damaged text: Mended repairs the contents of strings, and EntryCollector then stores
 * entries as the parser reports them, so those before a fault survive. Both gather into a fresh
 * set and move it into place at the end.
 */
#include "engine/prefs/PreferenceJson.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/services/Log.h"

namespace engine::preference_json {

namespace {

// The cast matters because isxdigit is undefined for negative values, which a plain char may hold.
bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// The code unit of a \uXXXX escape at `at` (pointing at the backslash), or -1.
long EscapedUnit(const std::string& text, std::size_t at) {
    // The length test comes first, so a position past the end gives -1 too; Mended relies on that
    // when it looks six characters ahead.
    if (at + 6 > text.size() || text[at] != '\\' || text[at + 1] != 'u') return -1;
    for (std::size_t i = at + 2; i < at + 6; ++i)
        if (!IsHex(text[i])) return -1;
    return std::strtol(text.substr(at + 2, 4).c_str(), nullptr, 16);
}

// The length of the well-formed UTF-8 sequence at `at`, or 0.
std::size_t Utf8Length(const std::string& text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
    // Some leads narrow the second byte: after E0 it starts at A0 and after F0 at 90, which rules
    // out overlong forms; after ED it ends at 9F, which rules out surrogates; after F4 it ends at
    // 8F, the limit of Unicode. So C3 A9 gives 2, while ED A0 80 gives 0.
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3, low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4, low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
    else return 0;
    if (at + length > text.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = at + 2; i < at + length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}

// The text with every character a JSON string cannot hold, inside its strings, written as
// \ufffd (control characters as their escapes).
std::string Mended(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    bool inString = false;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        // Text outside strings is copied as it stands, so faults in the structure remain for the
        // parser to meet.
        if (!inString) {
            inString = c == '"';
            out += c;
            ++i;
        } else if (c == '"') {
            inString = false;
            out += c;
            ++i;
        } else if (const long unit = EscapedUnit(text, i); unit >= 0xD800 && unit <= 0xDFFF) {
            const long next = EscapedUnit(text, i + 6);
            if (unit <= 0xDBFF && next >= 0xDC00 && next <= 0xDFFF) {
                out.append(text, i, 12);
                i += 12;
            } else {
                out += "\\ufffd";
                i += 6;
            }
        } else if (c == '\\') {
            const char next = i + 1 < text.size() ? text[i + 1] : '\0';
            const bool valid =
                next == 'u' ? unit >= 0 : std::string_view("\"\\/bfnrt").find(next) != std::string_view::npos;
            if (valid) out.append(text, i, 2);
            else out += "\\ufffd";
            i += valid || next == '\0' ? 2 : 1;
        } else if (byte < 0x20) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
            ++i;
        } else if (byte < 0x80) {
            out += c;
            ++i;
        } else if (const std::size_t length = Utf8Length(text, i); length > 0) {
            out.append(text, i, length);
            i += length;
        } else {
            out += "\\ufffd";
            // Moving on by one byte lets a good sequence right after a bad byte still be
            // recognised.
            ++i;
        }
    }
    return out;
}

// Takes the entries of {"i": {...}, "s": {...}} as the parser meets them; whatever follows a
// fault in the text is not reached.
class EntryCollector final : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit EntryCollector(PreferenceStorage::Values& values) : values_(values) {}

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t value) override { return Integer(value); }
    bool number_unsigned(number_unsigned_t value) override {
        // Compared before the cast, as a huge unsigned value could turn negative. 2147483648 is
        // skipped, and returning true lets the parser go on.
        return value <= static_cast<number_unsigned_t>(std::numeric_limits<int>::max())
                   ? Integer(static_cast<long long>(value))
                   : true;
    }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t& value) override {
        // Depth 2 means directly inside a section; strings nested deeper belong to no entry.
        if (depth_ == 2 && section_ == "s") values_[key_] = value;
        return true;
    }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return Open(true); }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_array() override { return Close(); }
    bool key(string_t& name) override {
        // Names at depth 1 choose the section and at depth 2 the entry; deeper names are ignored,
        // so they cannot replace the current key.
        if (depth_ == 1) section_ = name;
        else if (depth_ == 2) key_ = name;
        return true;
    }
    // Returning false ends the parse, but what was stored before stays in values_.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    bool Integer(long long value) {
        if (depth_ == 2 && section_ == "i" && value >= std::numeric_limits<int>::min() &&
            value <= std::numeric_limits<int>::max())
            values_[key_] = static_cast<int>(value);
        return true;
    }
    bool Open(bool object) {
        // Only an object at the top holds entries; anything below an entry's level is skipped.
        if (depth_ == 0 && !object) return false;
        // An array has no keys, so in {"s": ["x"]} the text would be stored under a stale key if
        // the section name stayed.
        if (depth_ == 1 && !object) section_.clear();
        ++depth_;
        return true;
    }
    bool Close() {
        if (depth_ == 2) section_.clear();
        --depth_;
        return true;
    }

    PreferenceStorage::Values& values_;
    int depth_ = 0;
    std::string section_, key_;
};

}  // namespace

std::string Write(const PreferenceStorage::Values& values) {
    // Both start as objects, so having no preferences gives empty objects and not null.
    nlohmann::json ints = nlohmann::json::object(), strings = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        if (const int* number = std::get_if<int>(&value)) ints[key] = *number;
        else strings[key] = std::get<std::string>(value);
    }
    const nlohmann::json all = {{"i", ints}, {"s", strings}};
    // Invalid UTF-8 in a string is written as the replacement character; the default handler would
    // throw.
    return all.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool Read(const std::string& json, PreferenceStorage::Values& values) {
    // With exceptions switched off, a fault in the text gives a discarded value, which the next
    // line turns into false.
    const nlohmann::json all = nlohmann::json::parse(json, nullptr, false);
    if (all.is_discarded() || !all.is_object()) return false;
    PreferenceStorage::Values read;
    if (auto ints = all.find("i"); ints != all.end() && ints->is_object()) {
        for (const auto& [key, value] : ints->items()) {
            if (!value.is_number_integer()) continue;
            const auto number = value.get<long long>();
            if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
                Log::Warning("Preferences: the integer of " + key + " (" + std::to_string(number) +
                             ") does not fit in 32 bits; read as absent");
                continue;
            }
            read[key] = static_cast<int>(number);
        }
    }
    // Strings are read second, so a key present in both sections ends up with its string.
    if (auto strings = all.find("s"); strings != all.end() && strings->is_object())
        for (const auto& [key, value] : strings->items())
            if (value.is_string()) read[key] = value.get<std::string>();
    values = std::move(read);
    return true;
}

}  // namespace engine::preference_json

namespace engine::preference_json {

std::size_t Salvage(const std::string& json, PreferenceStorage::Values& values) {
    PreferenceStorage::Values read;
    EntryCollector collector(read);
    // The result is ignored because a parse that stops early still leaves usable entries. The last
    // argument keeps text after the closing brace from counting as a fault.
    nlohmann::json::sax_parse(Mended(json), &collector, nlohmann::json::input_format_t::json, false);
    // The caller's values are replaced even when nothing was found, and the count returned is then
    // 0.
    values = std::move(read);
    return values.size();
}

}  // namespace engine::preference_json
