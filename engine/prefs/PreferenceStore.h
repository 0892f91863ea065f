#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>

struct sqlite3;

namespace engine {

// The key-value store of integers and strings. Writes live in memory until Save(), which
// writes every change since the last save in one SQLite transaction, so a killed process
// leaves the last saved state whole. Keys are any strings and are always bound as
// parameters. A file that cannot be opened or is corrupt is logged as an error and the
// store goes on in memory, empty.
class PreferenceStore {
public:
    // An in-memory store (nothing reaches a disk).
    PreferenceStore();
    // A store kept in the SQLite file at `path` (created, with its folder, when missing).
    explicit PreferenceStore(const std::string& path);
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

    // What a key holds: nothing, an integer or a string (a key holds one kind at a time).
    enum class Kind { Missing, Int, String };
    Kind KindOf(const std::string& key) const;

    // Writes every change since the last save to the file in one transaction. Returns false
    // (and logs an error) when the write failed; the changes then stay pending.
    bool Save();

    // True when the store is backed by a file that opened cleanly.
    bool IsPersistent() const { return db_ != nullptr; }
    // The default file: $XDG_DATA_HOME/sopa/prefs.sqlite, or ~/.local/share/sopa/prefs.sqlite.
    static std::string DefaultPath();

private:
    using Value = std::variant<int, std::string>;
    bool Open(const std::string& path);
    bool LoadAll();
    void Close();

    std::map<std::string, Value> values_;
    std::set<std::string> changed_;  // keys set or deleted since the last save
    sqlite3* db_ = nullptr;
};

}  // namespace engine
