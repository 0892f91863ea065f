#pragma once

#include <charconv>
#include <type_traits>

#ifdef SOPA_WEB
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#endif

// std::to_chars and std::from_chars for float and double. The page's C++ library has them
// for integers only: there they go through the C library, which gives the same shortest
// round-trip texts and reads the same decimal texts (an exponent may be written out longer).
namespace engine {

template <class Real>
std::to_chars_result FloatToChars(char* first, char* last, Real value) {
    static_assert(std::is_floating_point_v<Real>);
#ifndef SOPA_WEB
    return std::to_chars(first, last, value);
#else
    // The fewest digits that read back to the same value, in plain or in scientific notation,
    // whichever is shorter (plain on a tie).
    auto shortest = [value](char(&text)[64], const char* format, int most) {
        int length = 0;
        for (int digits = 0; digits <= most; ++digits) {
            length = std::snprintf(text, sizeof text, format, digits, static_cast<double>(value));
            if (length > 0 && length < 64 && static_cast<Real>(std::strtod(text, nullptr)) == value) return length;
        }
        return 64;
    };
    char plain[64], scientific[64];
    const double magnitude = value < 0 ? -static_cast<double>(value) : static_cast<double>(value);
    const int plainLength = magnitude < 1e-5 && magnitude != 0 ? 64 : shortest(plain, "%.*f", 30);
    const int scientificLength = shortest(scientific, "%.*e", 17);
    const bool usePlain = plainLength <= scientificLength;
    const char* text = usePlain ? plain : scientific;
    const int length = usePlain ? plainLength : scientificLength;
    if (length >= 64 || length > last - first) return {last, std::errc::value_too_large};
    for (int i = 0; i < length; ++i) first[i] = text[i];
    return {first + length, std::errc()};
#endif
}

template <class Real>
std::from_chars_result FloatFromChars(const char* first, const char* last, Real& value) {
    static_assert(std::is_floating_point_v<Real>);
#ifndef SOPA_WEB
    return std::from_chars(first, last, value);
#else
    // from_chars takes no leading space, sign '+' or hexadecimal prefix: nor does this.
    if (first == last || *first == ' ' || *first == '\t' || *first == '\n' || *first == '+')
        return {first, std::errc::invalid_argument};
    const std::string text(first, last);
    if (text.find_first_of("xX") != std::string::npos) return {first, std::errc::invalid_argument};
    char* end = nullptr;
    errno = 0;
    const Real read = std::is_same_v<Real, float> ? std::strtof(text.c_str(), &end)
                                                  : static_cast<Real>(std::strtod(text.c_str(), &end));
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = read;
    return {stop, std::errc()};
#endif
}

}  // namespace engine
