#pragma once

#include <string>
#include <vector>

namespace Texts {

// The plain reader: lines end in CR LF (none after the last), cells are split at every
// comma, nothing is unquoted or converted.
class CSVReader12 final {
public:
    static std::vector<std::vector<std::string>> Read(const std::string& csvFile);

    CSVReader12() = delete;
};

}  // namespace Texts
