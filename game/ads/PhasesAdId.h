#pragma once

#include <string>

namespace Vantorel {

// The ad-unit ids of one format for the three paying phases.
struct PhasesAdId {
    std::string m_highCPM;
    std::string m_mediumCPM;
    std::string m_normalCPM;
};

// The second platform's variant.
struct PhasesAdId_iOS {
    std::string m_mediumCPM;
    std::string m_normalCPM;
};

}  // namespace Vantorel
