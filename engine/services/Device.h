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
    // Pixels, origin at the lower left; an empty area means the whole screen, whatever its size.
    Rect safeArea{};
    int sleepTimeout = 30;  // seconds; -1 never sleeps
    std::string appVersion = "1.0.0";
    std::string packageId = "com.plimora.sopa";
    // The user asked the system for less motion (the page reads the browser's preference).
    bool prefersReducedMotion = false;

    // The safe area, the whole screen when none was reported.
    Rect SafeArea() const {
        if (safeArea.width > 0 && safeArea.height > 0) return safeArea;
        return {0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
    }
};

}  // namespace engine
