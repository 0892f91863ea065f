#pragma once

#include <charconv>
#include <string>
#include <type_traits>

#include "engine/services/FloatChars.h"

namespace engine {

// The shortest decimal text that reads back to the same value: 4, 3.5, 30, 1.234567,
// 0.0984375. Floats print as floats (0.1f is "0.1", not its double expansion).
template <class Number>
std::string NumberText(Number value) {
    static_assert(std::is_arithmetic_v<Number>);
    char buffer[64];
    std::to_chars_result result;
    if constexpr (std::is_floating_point_v<Number>) result = FloatToChars(buffer, buffer + sizeof buffer, value);
    else result = std::to_chars(buffer, buffer + sizeof buffer, value);
    auto [end, error] = result;
    if (error != std::errc()) return std::to_string(value);
    return std::string(buffer, end);
}

}  // namespace engine
