/*
 * Converts between UTF-8 bytes and code points by shifting six payload bits per continuation byte.
 * The returning Decode wraps the one that fills a caller's buffer, and encoding a whole text
 * appends the bytes of one code point after another.
 */
#include "engine/services/Utf8.h"

namespace engine {

std::u32string Utf8::Decode(const std::string& text) {
    std::u32string out;
    Decode(text, out);
    return out;
}

void Utf8::Decode(const std::string& text, std::u32string& out) {
    out.clear();
    // No code point takes less than one byte, so the byte count is an upper bound.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start
        // one. For C3 A9 the length is 2, the lead leaves 3, and (3 << 6) | 0x29 is U+00E9.
        int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        char32_t cp = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        bool ok = length > 0 && i + length <= text.size();
        for (int k = 1; ok && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            ok = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        // Only one byte is skipped, so a valid character right after a broken lead survives: C3
        // followed by "A" gives U+FFFD and then "A".
        if (!ok) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += length;
    }
}

// U+20AC falls in the three-byte range and becomes E2 82 AC.
std::string Utf8::Encode(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

std::string Utf8::Encode(const std::u32string& text) {
    std::string out;
    for (char32_t cp : text) out += Encode(cp);
    return out;
}

}  // namespace engine
