/*
 * Both overloads pack their arguments into one AnalyticsEvent and pass it straight to
 * AnalyticsSink::Record; the first is a shorthand for a single parameter.
 */
#include "sdk/firebase/Analytics.h"

#include "sdk/firebase/AnalyticsSink.h"

namespace sdk::firebase {

void Analytics::LogEvent(const std::string& name, const std::string& parameterName, const std::string& parameterValue) {
    AnalyticsSink::Record({name, {{parameterName, parameterValue}}});
}

void Analytics::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    AnalyticsSink::Record({name, parameters});
}

}  // namespace sdk::firebase
