#pragma once

#include <string>

namespace puzzle {

// The two fields of the clock for `seconds` whole seconds: minutes with a leading "0" below
// 600 s (three digits from 100 minutes on), seconds of the minute with a leading "0" below 10.
inline std::string MinutesField(long long seconds) {
    const std::string minutes = std::to_string(seconds / 60);
    return seconds < 600 ? "0" + minutes : minutes;
}
inline std::string SecondsField(long long seconds) {
    const long long s = seconds % 60;
    return s < 10 ? "0" + std::to_string(s) : std::to_string(s);
}

}  // namespace puzzle
