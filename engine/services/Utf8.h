#pragma once

#include <string>

namespace engine {

// Converts between UTF-8 text and code points. A board letter is one code point; nothing
// else in the code indexes the bytes of a UTF-8 string as letters.
struct Utf8 {
    // Malformed bytes become U+FFFD.
    static std::u32string Decode(const std::string& text);
    // The same into `out`, replacing what it held and reusing its storage.
    static void Decode(const std::string& text, std::u32string& out);
    static std::string Encode(const std::u32string& text);
    static std::string Encode(char32_t codePoint);
};

}  // namespace engine
