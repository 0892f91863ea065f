#pragma once

namespace engine {

// The app's clocks, read at the current frame.
struct Clock {
    double now = 0;       // game time in seconds since the app started
    double delta = 0;     // game time of the current frame, in seconds
    double real = 0;      // real time in seconds since the app started
    long long frame = 0;  // frames run so far
};

}  // namespace engine
