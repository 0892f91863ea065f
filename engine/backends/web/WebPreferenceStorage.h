#pragma once

#include <string>

#include "engine/prefs/PreferenceStorage.h"

namespace engine {

// Preferences in the browser's local storage: the whole store is one JSON entry under `key`,
// written whole at every save (as engine/prefs/PreferenceJson.h writes it), so a page closed
// mid-way leaves the last saved state intact. An entry that does not parse is logged and the
// store starts empty (integers outside 32 bits read as absent, with a warning naming
// the key). A full or refused storage fails the save with one warning until a save succeeds
// again: the store keeps its values and changes in memory and tries at its next save.
class WebPreferenceStorage final : public PreferenceStorage {
public:
    explicit WebPreferenceStorage(std::string key = "sopa.prefs") : key_(std::move(key)) {}

    // Local storage is never locked by another process: a load or write is Done or Failed.
    Outcome LoadAll(Values& values, int busyMillis) override;
    Outcome Write(const Values& values, const std::set<std::string>& changed) override;
    std::string Name() const override { return "local storage entry " + key_; }

private:
    std::string key_;
    bool refused_ = false;  // the last write failed (warned once)
};

}  // namespace engine
