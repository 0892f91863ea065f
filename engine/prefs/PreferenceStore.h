#pragma once

#include <chrono>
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
//
// A file locked by another process is not broken: opening is retried for a while, and if it
// is still locked the store goes on in memory and tries to open it again at each save, so
// the run's changes reach the file once the lock is gone. A save that meets a lock does not
// wait: its changes stay pending for the next save.
class PreferenceStore {
public:
    // How long opening a locked file is retried.
    static constexpr std::chrono::milliseconds kOpenPatience{3000};

    // An in-memory store (nothing reaches a disk).
    PreferenceStore();
    // A store kept in the SQLite file at `path` (created, with its folder, when missing).
    explicit PreferenceStore(const std::string& path, std::chrono::milliseconds openPatience = kOpenPatience);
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
    // when the write failed (logged as an error) or met a lock (a warning, the first time);
    // the changes then stay pending. A store still waiting for its locked file first tries
    // to open it: the file's values come in under the run's own changes.
    bool Save();

    // True when the store is backed by a file that opened cleanly.
    bool IsPersistent() const { return db_ != nullptr; }
    // True while the file was locked at start-up and is tried again at each save.
    bool WaitingForLock() const { return waitingForLock_; }
    // The default file: $XDG_DATA_HOME/sopa/prefs.sqlite, or ~/.local/share/sopa/prefs.sqlite.
    static std::string DefaultPath();

private:
    using Value = std::variant<int, std::string>;
    enum class Opening { Opened, Locked, Failed };
    // Opens the file and reads its values (under the pending changes); closed unless Opened.
    // Each SQLite call waits at most `busyMillis` for another connection's lock.
    Opening OpenAndLoad(int busyMillis);
    Opening Open(int busyMillis);
    Opening LoadAll();
    // Whether the last SQLite failure came from another connection's lock.
    bool Locked() const;
    void Close();

    std::string path_;
    std::map<std::string, Value> values_;
    std::set<std::string> changed_;  // keys set or deleted since the last save
    sqlite3* db_ = nullptr;
    bool waitingForLock_ = false;
    bool lockReported_ = false;  // a save met the lock and said so; quiet until one succeeds
};

}  // namespace engine
