#include "game/puzzle/WordText.h"

#include <algorithm>

#include "engine/services/Utf8.h"

namespace puzzle {

std::string Reverse(const std::string& text) {
    std::u32string letters = engine::Utf8::Decode(text);
    std::reverse(letters.begin(), letters.end());
    return engine::Utf8::Encode(letters);
}

char32_t ToCapital(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;  // à..þ
    if (c == 0xFF) return 0x178;                             // ÿ
    // Latin Extended-A pairs capital/small: even/odd from Ā to ķ and from Ŋ to ŷ, odd/even
    // from Ĺ to ň and from Ź to ž. The dotless ı (0x131) has no capital of its own here.
    if (c >= 0x100 && c <= 0x137 && c != 0x131) return (c % 2 == 1) ? c - 1 : c;
    if (c >= 0x139 && c <= 0x148) return (c % 2 == 0) ? c - 1 : c;
    if (c >= 0x14A && c <= 0x177) return (c % 2 == 1) ? c - 1 : c;
    if (c >= 0x179 && c <= 0x17E) return (c % 2 == 0) ? c - 1 : c;
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;  // а..я
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;  // ѐ..џ
    if (c == 0x491) return 0x490;                   // ґ
    return c;
}

std::string ToCapitals(const std::string& text) {
    // The lists are mostly plain ASCII capitals: those need no decoding.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        std::string capitals = text;
        for (char& c : capitals)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        return capitals;
    }
    std::u32string letters = engine::Utf8::Decode(text);
    bool changed = false;
    for (char32_t& c : letters) {
        const char32_t capital = ToCapital(c);
        changed = changed || capital != c;
        c = capital;
    }
    return changed ? engine::Utf8::Encode(letters) : text;
}

}  // namespace puzzle
