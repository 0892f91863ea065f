#include "engine/backends/web/WebDevice.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace engine {

namespace {
// clang-format off
EM_JS(char*, JsDevice, (), {
    const d = SopaGlue.device();
    return allocateUTF8(d.language + ' ' + d.width + ' ' + d.height + ' ' + d.ratio + ' ' + d.calm + ' ' +
                        d.insets.join(' '));
});
// Each name and value of the query on a line of its own (a line break in either becomes a space).
EM_JS(char*, JsQuery, (), {
    var lines = [];
    new URLSearchParams(location.search).forEach(function(value, name) {
        lines.push(name.split('\n').join(' '));
        lines.push(value.split('\n').join(' '));
    });
    return allocateUTF8(lines.join('\n'));
});
// clang-format on
}  // namespace

std::string ReadWebDevice(DeviceInfo& device) {
    char* facts = JsDevice();
    char language[64] = "en";
    int width = 0, height = 0;
    float ratio = 1;
    int calm = 0;
    SafeInsets insets;
    if (facts)
        std::sscanf(facts, "%63s %d %d %f %d %d %d %d %d", language, &width, &height, &ratio, &calm, &insets.top,
                    &insets.right, &insets.bottom, &insets.left);
    std::free(facts);
    if (width > 0 && height > 0) {
        device.screenWidth = width;
        device.screenHeight = height;
        device.safeArea = SafeAreaOf(width, height, insets);
    }
    if (ratio > 0) device.dpi = 96 * ratio;
    device.model = "Browser";
    device.prefersReducedMotion = calm == 1;
    return language;
}

Rect SafeAreaOf(int width, int height, SafeInsets insets) {
    const int w = width - std::max(0, insets.left) - std::max(0, insets.right);
    const int h = height - std::max(0, insets.top) - std::max(0, insets.bottom);
    // Insets that leave nothing (a bad report) are ignored: the whole canvas is safe.
    if (w <= 0 || h <= 0) return {0, 0, static_cast<float>(width), static_cast<float>(height)};
    // The safe area's y runs up from the bottom edge, as the layout's anchors do.
    return {static_cast<float>(std::max(0, insets.left)), static_cast<float>(std::max(0, insets.bottom)),
            static_cast<float>(w), static_cast<float>(h)};
}

std::vector<std::pair<std::string, std::string>> ReadPageQuery() {
    char* text = JsQuery();
    std::istringstream lines(text ? text : "");
    std::free(text);
    std::vector<std::pair<std::string, std::string>> query;
    std::string name, value;
    while (std::getline(lines, name) && std::getline(lines, value)) query.emplace_back(name, value);
    return query;
}

}  // namespace engine
