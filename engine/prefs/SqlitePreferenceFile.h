#pragma once

#include <string>

#include "engine/prefs/PreferenceStorage.h"

struct sqlite3;

namespace engine {

// Preferences in a SQLite file, one row per key; a save is one transaction, so a killed
// process leaves the last saved state whole. Keys are any strings and are always bound as
// parameters. The file (created, with its folder, when missing) is opened and checked for
// corruption by the first load that gets through; a lock held by another connection is
// reported as Locked, never as an error. Integers outside 32 bits read as absent, with a
// warning naming the key. A new file gets its table with its first save, in the same
// transaction (or when it is closed unsaved): made on its own it would be one more synced
// commit at the first start.
class SqlitePreferenceFile final : public PreferenceStorage {
public:
    explicit SqlitePreferenceFile(std::string path) : path_(std::move(path)) {}
    ~SqlitePreferenceFile() override;
    SqlitePreferenceFile(const SqlitePreferenceFile&) = delete;
    SqlitePreferenceFile& operator=(const SqlitePreferenceFile&) = delete;

    Outcome LoadAll(Values& values, int busyMillis) override;
    Outcome Write(const Values& values, const std::set<std::string>& changed) override;
    std::string Name() const override { return path_; }

private:
    Outcome Open(int busyMillis);
    Outcome Read(Values& values);
    // Whether the last SQLite failure came from another connection's lock.
    bool Locked() const;
    void Close();
    // Whether the open file has no table yet (a new one), read from its schema.
    bool TableMissing() const;

    std::string path_;
    sqlite3* db_ = nullptr;
    bool tableMissing_ = false;  // until a save (or the closing) makes it
};

}  // namespace engine
