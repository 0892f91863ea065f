#pragma once

#include <map>
#include <set>
#include <string>
#include <variant>

namespace engine {

// Where a preference store keeps its values between runs: a SQLite file on the desktop, the
// browser's local storage on the web. The store holds every write in memory and hands the
// changes over only when it saves.
class PreferenceStorage {
public:
    using Value = std::variant<int, std::string>;
    using Values = std::map<std::string, Value>;

    virtual ~PreferenceStorage() = default;
    // Every stored value; false (and one error logged) when nothing usable could be read.
    virtual bool LoadAll(Values& values) = 0;
    // Writes the `changed` keys in one atomic step: a key of `changed` missing from `values`
    // is deleted. False (and one error logged) when nothing was written.
    virtual bool Write(const Values& values, const std::set<std::string>& changed) = 0;
};

}  // namespace engine
