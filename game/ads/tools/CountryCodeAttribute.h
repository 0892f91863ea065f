#pragma once

#include <string>
#include <vector>

namespace Vantorel::Utils {

// An editor display attribute for a region field: the names it lists, in order.
struct CountryCodeAttribute {
    std::vector<std::string> Countries{"Rusia", "Resto"};
};

}  // namespace Vantorel::Utils
