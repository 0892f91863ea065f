#pragma once

#include <cstddef>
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

// Where the analytics stand-in delivers events: kept in order until taken (the newest 1024:
// where nothing takes them, as on the desktop and in the page, they would grow for the whole
// run; the file keeps every one), and appended as one JSON line each to a file when one is set. Safe from any thread; a
// new app starts with an empty sink and no file.
class AnalyticsSink final {
public:
    static void Record(AnalyticsEvent event);
    // The events since the last Take, oldest first; `dropped` (when given) gets how many of
    // them were dropped as the oldest of too many.
    static std::vector<AnalyticsEvent> Take(std::size_t* dropped = nullptr);
    // Appends every later event to `path` as {"name":...,"parameters":{...}}; empty stops it.
    static void SetFile(const std::string& path);
    // `name name=value ...`, as the runner prints an event.
    static std::string Describe(const AnalyticsEvent& event);
};

}  // namespace sdk::firebase
