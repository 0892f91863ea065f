/*
 * Splits a scripted paid event at whitespace and converts its first word, which must be numeric to
 * its last character: "12x USD" is refused.
 */
#include "sdk/admob/SimulatedServing.h"

#include <charconv>
#include <sstream>

namespace sdk::admob {

bool SimulatedServing::ParsePaid(const std::string& argument, AdValue& value) {
    std::istringstream in(argument);
    std::string micros;
    if (!(in >> micros >> value.CurrencyCode)) return false;
    auto [end, error] = std::from_chars(micros.data(), micros.data() + micros.size(), value.Value);
    return error == std::errc() && end == micros.data() + micros.size();
}

}  // namespace sdk::admob
