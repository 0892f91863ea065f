#pragma once

#include <string>
#include <vector>

// Stand-in for the analytics service's event logging. Every event goes to the analytics sink
// (AnalyticsSink), which keeps them in order.
namespace sdk::firebase {

struct Parameter {
    std::string name;
    std::string value;
    friend bool operator==(const Parameter&, const Parameter&) = default;
};

class Analytics final {
public:
    static void LogEvent(const std::string& name, const std::string& parameterName, const std::string& parameterValue);
    static void LogEvent(const std::string& name, const std::vector<Parameter>& parameters);
};

}  // namespace sdk::firebase
