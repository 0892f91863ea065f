#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/prefs/PreferenceStorage.h"

namespace engine {

// The key-value store of integers and strings. Writes live in memory until Save(), which
// hands every change since the last save to the storage in one atomic write (one SQLite
// transaction in a file, or one whole entry of the browser's local storage), so a killed
// process leaves the last saved state whole. A storage that cannot be opened or read is
// logged as an error and the store goes on in memory, empty.
//
// A storage locked by another process is not broken: opening is retried for a while, and if
// it is still locked the store goes on in memory and tries to open it again at each save, so
// the run's changes reach it once the lock is gone. A save that meets a lock does not wait:
// its changes stay pending for the next save.
//
// A run that started without its stored values built them from defaults: once the storage
// opens, a key it holds keeps its stored value over what such a run wrote, unless the write
// said otherwise (Settle): the player's own choices win, and a running total keeps the
// larger of the two.
class PreferenceStore {
public:
    // How long opening a locked storage is retried.
    static constexpr std::chrono::milliseconds kOpenPatience{3000};

    // An in-memory store (nothing reaches a disk).
    PreferenceStore();
    // A store kept in the SQLite file at `path` (created, with its folder, when missing).
    explicit PreferenceStore(const std::string& path, std::chrono::milliseconds openPatience = kOpenPatience);
    // A store kept in `storage`; in memory when it is none or cannot be read.
    explicit PreferenceStore(std::unique_ptr<PreferenceStorage> storage,
                             std::chrono::milliseconds openPatience = kOpenPatience);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Whose value a key written while the storage was locked keeps once it opens: the
    // storage's (progress built on defaults), the run's (the player's choices), or the larger
    // of two integers (running totals). Writes to an open storage win, but a Larger write
    // never lowers the integer a key holds.
    enum class Settle { Stored, Run, Larger };

    // A missing or string-valued key reads as `defaultValue`.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    // A missing or integer-valued key reads as `defaultValue`.
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value, Settle settle = Settle::Stored);
    void SetString(const std::string& key, const std::string& value, Settle settle = Settle::Stored);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);

    // What a key holds: nothing, an integer or a string (a key holds one kind at a time).
    enum class Kind { Missing, Int, String };
    Kind KindOf(const std::string& key) const;

    // Writes every change since the last save to the storage in one step. Returns false
    // when the write failed (logged as an error) or met a lock (a warning, the first time);
    // the changes then stay pending. A store still waiting for its locked storage first tries
    // to open it: the stored values come in under the run's own changes.
    bool Save();

    // True when the store is backed by a storage that opened cleanly.
    bool IsPersistent() const { return storage_ != nullptr && !waitingForLock_; }
    // True while the storage was locked at start-up and is tried again at each save.
    bool WaitingForLock() const { return waitingForLock_; }
    // The default file: $XDG_DATA_HOME/sopa/prefs.sqlite, or ~/.local/share/sopa/prefs.sqlite.
    static std::string DefaultPath();

private:
    // Loads the storage and settles its values with the pending changes.
    PreferenceStorage::Outcome Load(int busyMillis);
    void Remember(const std::string& key, Settle settle);

    PreferenceStorage::Values values_;
    std::set<std::string> changed_;         // keys set or deleted since the last save
    std::map<std::string, Settle> settle_;  // while waiting for a lock: keys not settled Stored
    std::unique_ptr<PreferenceStorage> storage_;
    bool waitingForLock_ = false;
    bool lockReported_ = false;  // a save met the lock and said so; quiet until one succeeds
};

}  // namespace engine
