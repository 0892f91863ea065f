#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {

// Facts about the device the app runs on. The headless runner takes them from its options;
// the desktop backend reads the screen from the display.
struct DeviceInfo {
    std::string systemLanguage = "English";  // English name, such as "Spanish"
    std::string country = "US";              // default locale's country code
    int memoryMb = 4096;
    std::string model = "Desktop";
    int screenWidth = 1080;  // pixels
    int screenHeight = 2400;
    float dpi = 420;
    Rect safeArea{0, 0, 1080, 2400};  // pixels, origin at the lower left
    int sleepTimeout = 30;            // seconds; -1 never sleeps
    std::string appVersion = "1.0.0";
    std::string packageId = "com.plimora.sopa";
};

}  // namespace engine
