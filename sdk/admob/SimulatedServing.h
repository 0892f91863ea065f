#pragma once

#include <string>

#include "sdk/admob/AdmobTypes.h"

namespace sdk::admob {

// What the banner and the fullscreen ads of the simulated network share.
class SimulatedServing {
public:
    // The mediation adapter the simulated network reports as the one that served its ads.
    static constexpr const char* kServingAdapter = "SimulatedAdmobAdapter";

    // Reads the argument of a scripted "paid" event, "MICROS CURRENCY", into `value`; false
    // (with `value` unspecified) when it is not a whole number of micros and a currency.
    static bool ParsePaid(const std::string& argument, AdValue& value);
};

}  // namespace sdk::admob
