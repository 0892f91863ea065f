#pragma once

#include <string>

#include "engine/prefs/PreferenceStorage.h"

namespace engine {

// Preferences in the browser's local storage: the whole store is one JSON entry under `key`,
// written whole at every save, so a page closed mid-way leaves the last saved state intact.
// Integers and strings keep their kinds ({"i": {...}, "s": {...}}). An entry that does not
// parse is logged and the store starts empty; a full or refused storage fails the save.
class WebPreferenceStorage final : public PreferenceStorage {
public:
    explicit WebPreferenceStorage(std::string key = "sopa.prefs") : key_(std::move(key)) {}

    bool LoadAll(Values& values) override;
    bool Write(const Values& values, const std::set<std::string>& changed) override;

    // The JSON of `values`, and back (false on anything malformed); shared with the tests.
    static std::string ToJson(const Values& values);
    static bool FromJson(const std::string& json, Values& values);

private:
    std::string key_;
};

}  // namespace engine
