#pragma once

#include <string>

namespace sdk::levelplay {

// A load or show error of the simulated LevelPlay network; its text form is the message.
struct LevelPlayError {
    int code = 0;
    std::string message;
    std::string ToString() const { return message; }
};

}  // namespace sdk::levelplay
