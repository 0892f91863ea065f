#include "engine/backends/web/WebDevice.h"

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {
// clang-format off
EM_JS(char*, JsDevice, (), {
    const d = SopaGlue.device();
    return allocateUTF8(d.language + ' ' + d.width + ' ' + d.height + ' ' + d.ratio + ' ' + d.calm);
});
// clang-format on
}  // namespace

std::string ReadWebDevice(DeviceInfo& device) {
    char* facts = JsDevice();
    char language[64] = "en";
    int width = 0, height = 0;
    float ratio = 1;
    int calm = 0;
    if (facts) std::sscanf(facts, "%63s %d %d %f %d", language, &width, &height, &ratio, &calm);
    std::free(facts);
    if (width > 0 && height > 0) {
        device.screenWidth = width;
        device.screenHeight = height;
        device.safeArea = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    }
    if (ratio > 0) device.dpi = 96 * ratio;
    device.model = "Browser";
    device.prefersReducedMotion = calm == 1;
    return language;
}

}  // namespace engine
