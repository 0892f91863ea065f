#pragma once

#include <optional>
#include <string>

#include "game/ads/AdEnums.h"

namespace Vantorel {

// The device's default-locale country and the region derived from it.
class LocationInfo {
public:
    LocationInfo(std::optional<std::string> countryCode, Region region)
        : _countryCode(std::move(countryCode)), _region(region) {}

    // Two letters as the platform reports them; none when it gave nothing.
    std::optional<std::string> _countryCode;
    Region _region;
};

}  // namespace Vantorel
