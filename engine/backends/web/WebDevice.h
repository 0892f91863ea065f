#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/services/Device.h"

namespace engine {

// The CSS safe-area insets that fall on the canvas (a notch, rounded corners), in canvas pixels.
struct SafeInsets {
    int top = 0, right = 0, bottom = 0, left = 0;
};
// The safe area of a `width` x `height` canvas with those insets: left and bottom edges (y
// runs up), width and height; the whole canvas when the insets leave nothing.
Rect SafeAreaOf(int width, int height, SafeInsets insets);

// What the browser tells of the device: the canvas's size in device pixels (the page sizes
// it first), its safe area from the CSS insets, the pixel ratio as a dpi (96 for a ratio of 1),
// and the browser's language tag ("es-ES"), returned for the caller to name.
std::string ReadWebDevice(DeviceInfo& device);

// The page address's query, in order: "?a=1&b=x%3Dy" gives (a, 1), (b, x=y).
std::vector<std::pair<std::string, std::string>> ReadPageQuery();

}  // namespace engine
