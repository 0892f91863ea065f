#pragma once

#include <string>

#include "engine/prefs/PreferenceStorage.h"

namespace engine {

// Preferences in the browser's local storage: the whole store is one JSON entry under `key`,
// written whole at every save (as engine/prefs/PreferenceJson.h writes it), so a page closed
// mid-way leaves the last saved state intact. An entry that does not parse is logged and the
// store starts empty; a full or refused storage fails the save.
class WebPreferenceStorage final : public PreferenceStorage {
public:
    explicit WebPreferenceStorage(std::string key = "sopa.prefs") : key_(std::move(key)) {}

    bool LoadAll(Values& values) override;
    bool Write(const Values& values, const std::set<std::string>& changed) override;

private:
    std::string key_;
};

}  // namespace engine
