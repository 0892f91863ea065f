#pragma once

#include <string>

#include "engine/services/Device.h"

namespace engine {

// What the browser tells of the device: the canvas's size in device pixels (the page sizes
// it first), the pixel ratio as a dpi (96 for a ratio of 1), and the browser's language tag
// ("es-ES"), returned for the caller to name.
std::string ReadWebDevice(DeviceInfo& device);

}  // namespace engine
