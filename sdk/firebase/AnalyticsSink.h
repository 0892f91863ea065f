#pragma once

#include <string>
#include <vector>

#include "sdk/firebase/Analytics.h"

namespace sdk::firebase {

// One logged event.
struct AnalyticsEvent {
    std::string name;
    std::vector<Parameter> parameters;
    friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

// Where the analytics stand-in delivers events: kept in order until taken, and appended as
// one JSON line each to a file when one is set. Safe from any thread; a new app starts with
// an empty sink and no file.
class AnalyticsSink final {
public:
    static void Record(AnalyticsEvent event);
    // The events since the last Take, oldest first.
    static std::vector<AnalyticsEvent> Take();
    // Appends every later event to `path` as {"name":...,"parameters":{...}}; empty stops it.
    static void SetFile(const std::string& path);
    // `name name=value ...`, as the runner prints an event.
    static std::string Describe(const AnalyticsEvent& event);
};

}  // namespace sdk::firebase
