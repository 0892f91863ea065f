#pragma once

#include <cstdint>
#include <string>

// Value types of the simulated AdMob network that its callers hold in their configuration
// and callbacks.
namespace sdk::admob {

// Where a banner view sits on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// The revenue of one paid event: micro-units of the currency, and the currency's code.
struct AdValue {
    std::int64_t Value = 0;
    std::string CurrencyCode;
};

}  // namespace sdk::admob
