#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>

#include "engine/prefs/PreferenceStorage.h"

namespace engine {

// The key-value store of integers and strings. Writes live in memory until Save(), which
// hands every change since the last save to the storage in one atomic write (one SQLite
// transaction in a file, or one whole entry of the browser's local storage), so a killed
// process leaves the last saved state whole. A storage that cannot be opened or read is
// logged as an error and the store goes on in memory, empty.
class PreferenceStore {
public:
    // An in-memory store (nothing reaches a disk).
    PreferenceStore();
    // A store kept in the SQLite file at `path` (created, with its folder, when missing).
    explicit PreferenceStore(const std::string& path);
    // A store kept in `storage`; in memory when it is none or cannot be read.
    explicit PreferenceStore(std::unique_ptr<PreferenceStorage> storage);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // A missing or string-valued key reads as `defaultValue`.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    // A missing or integer-valued key reads as `defaultValue`.
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);

    // Writes every change since the last save to the storage in one step. Returns false
    // (and logs an error) when the write failed; the changes then stay pending.
    bool Save();

    // True when the store is backed by a storage that opened cleanly.
    bool IsPersistent() const { return storage_ != nullptr; }
    // The default file: $XDG_DATA_HOME/sopa/prefs.sqlite, or ~/.local/share/sopa/prefs.sqlite.
    static std::string DefaultPath();

private:
    PreferenceStorage::Values values_;
    std::set<std::string> changed_;  // keys set or deleted since the last save
    std::unique_ptr<PreferenceStorage> storage_;
};

}  // namespace engine
