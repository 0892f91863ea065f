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

    // How a load or a write went. Locked: another process holds the storage for now (not an
    // error, nothing logged); the caller tries again later. Failed: one error is logged.
    enum class Outcome { Done, Locked, Failed };

    virtual ~PreferenceStorage() = default;
    // Opens the storage when it is not open yet and reads every stored value into `values`
    // (left untouched unless Done). An opening that is not Done leaves the storage closed,
    // ready to be loaded again. `busyMillis` bounds how long one call waits for a lock.
    virtual Outcome LoadAll(Values& values, int busyMillis) = 0;
    // Writes the `changed` keys in one atomic step: a key of `changed` missing from `values`
    // is deleted. Anything but Done writes nothing.
    virtual Outcome Write(const Values& values, const std::set<std::string>& changed) = 0;
    // What the log lines call the storage (a file's path, a local-storage entry).
    virtual std::string Name() const = 0;
};

}  // namespace engine
