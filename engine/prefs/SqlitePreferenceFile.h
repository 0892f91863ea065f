#pragma once

#include <memory>
#include <string>

#include "engine/prefs/PreferenceStorage.h"

struct sqlite3;

namespace engine {

// Preferences in a SQLite file, one row per key; a save is one transaction, so a killed
// process leaves the last saved state whole. Keys are any strings and are always bound as
// parameters.
class SqlitePreferenceFile final : public PreferenceStorage {
public:
    // The file at `path` (created, with its folder, when missing), checked for corruption;
    // none (and one error logged) when it cannot be opened or is not a usable database.
    static std::unique_ptr<SqlitePreferenceFile> Open(const std::string& path);
    ~SqlitePreferenceFile() override;
    SqlitePreferenceFile(const SqlitePreferenceFile&) = delete;
    SqlitePreferenceFile& operator=(const SqlitePreferenceFile&) = delete;

    bool LoadAll(Values& values) override;
    bool Write(const Values& values, const std::set<std::string>& changed) override;

private:
    SqlitePreferenceFile() = default;
    bool OpenFile(const std::string& path);

    sqlite3* db_ = nullptr;
};

}  // namespace engine
