#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Vantorel::AudienceNetwork {

// Passes data-processing options to the Audience Network SDK's native settings class.
// Nothing in the game calls these.
class AdSettings final {
public:
    static void SetDataProcessingOptions(const std::vector<std::string>& dataProcessingOptions);
    static void SetDataProcessingOptions(const std::vector<std::string>& dataProcessingOptions, std::int32_t country,
                                         std::int32_t state);
};

}  // namespace Vantorel::AudienceNetwork
