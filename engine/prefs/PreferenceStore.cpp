#include "engine/prefs/PreferenceStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/services/Log.h"

namespace engine {

namespace {

// How a row's value is stored in the `kind` column.
constexpr int kKindInt = 0;
constexpr int kKindString = 1;

// A prepared statement that finalizes itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Ok() const { return stmt_ != nullptr; }
    sqlite3_stmt* Get() const { return stmt_; }
    // Text is bound with its length, so keys may hold any bytes (NUL included).
    void BindText(int index, const std::string& text) {
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    std::string ColumnText(int index) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, index))) : "";
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// An integrity report (one line per problem) shortened to one line for the log.
std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text.size() > 160 ? text.substr(0, 160) + "..." : text;
}

// Runs one statement to completion, ignoring any rows it yields.
bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// How long one SQLite call waits for another connection's lock: while opening, a short wait
// between the retries; while the game runs, a small part of a frame.
constexpr int kOpenBusyMillis = 100;
constexpr int kSaveBusyMillis = 10;

}  // namespace

PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(const std::string& path, std::chrono::milliseconds openPatience) : path_(path) {
    const auto deadline = std::chrono::steady_clock::now() + openPatience;
    while (true) {
        const Opening opening = OpenAndLoad(kOpenBusyMillis);
        if (opening == Opening::Opened) return;
        if (opening == Opening::Failed) {
            values_.clear();
            return;
        }
        if (std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(kOpenBusyMillis));
    }
    waitingForLock_ = true;
    Log::Warning("Preferences: " + path + " is locked by another process; going on in memory and trying it again " +
                 "at each save");
}

PreferenceStore::~PreferenceStore() { Close(); }

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : defaultValue;
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    values_[key] = value;
    changed_.insert(key);
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
    changed_.insert(key);
}

bool PreferenceStore::HasKey(const std::string& key) const { return values_.count(key) > 0; }

PreferenceStore::Kind PreferenceStore::KindOf(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return Kind::Missing;
    return std::holds_alternative<int>(it->second) ? Kind::Int : Kind::String;
}

void PreferenceStore::DeleteKey(const std::string& key) {
    values_.erase(key);
    changed_.insert(key);
}

bool PreferenceStore::Save() {
    if (!db_ && waitingForLock_) {
        const Opening opening = OpenAndLoad(kSaveBusyMillis);
        if (opening == Opening::Locked) return false;  // still locked: the changes wait
        waitingForLock_ = false;
        if (opening == Opening::Failed) {
            changed_.clear();  // logged by the opening; the run goes on in memory for good
            return false;
        }
        Log::Info("Preferences: " + path_ + " is free again; the run's changes are written to it");
    }
    if (!db_) {
        changed_.clear();  // nothing backs an in-memory store
        return true;
    }
    if (changed_.empty()) return true;

    auto fail = [this](const char* what) {
        const bool locked = Locked();
        if (!locked) {
            Log::Error(std::string("Preferences: could not save (") + what + "): " + sqlite3_errmsg(db_));
        } else if (!std::exchange(lockReported_, true)) {
            Log::Warning("Preferences: " + path_ +
                         " is locked by another process; the changes stay pending for the next save");
        }
        if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
        return false;
    };
    // IMMEDIATE takes the write lock up front, so a busy file fails here rather than midway.
    if (!Exec(db_, "BEGIN IMMEDIATE")) return fail("begin");
    {
        Statement upsert(db_, "INSERT OR REPLACE INTO prefs(key, kind, ivalue, svalue) VALUES (?1, ?2, ?3, ?4)");
        Statement remove(db_, "DELETE FROM prefs WHERE key = ?1");
        if (!upsert.Ok() || !remove.Ok()) return fail("prepare");
        for (const std::string& key : changed_) {
            auto it = values_.find(key);
            Statement& stmt = it == values_.end() ? remove : upsert;
            sqlite3_reset(stmt.Get());
            sqlite3_clear_bindings(stmt.Get());
            stmt.BindText(1, key);
            if (it != values_.end()) {
                if (const int* number = std::get_if<int>(&it->second)) {
                    sqlite3_bind_int(stmt.Get(), 2, kKindInt);
                    sqlite3_bind_int(stmt.Get(), 3, *number);
                } else {
                    sqlite3_bind_int(stmt.Get(), 2, kKindString);
                    stmt.BindText(4, std::get<std::string>(it->second));
                }
            }
            if (sqlite3_step(stmt.Get()) != SQLITE_DONE) return fail("write");
        }
    }
    if (!Exec(db_, "COMMIT")) return fail("commit");
    changed_.clear();
    lockReported_ = false;
    return true;
}

std::string PreferenceStore::DefaultPath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    std::filesystem::path base;
    if (dataHome && *dataHome) {
        base = dataHome;
    } else {
        const char* home = std::getenv("HOME");
        base = std::filesystem::path(home ? home : "") / ".local" / "share";
    }
    return (base / "sopa" / "prefs.sqlite").string();
}

PreferenceStore::Opening PreferenceStore::OpenAndLoad(int busyMillis) {
    Opening opening = Open(busyMillis);
    if (opening == Opening::Opened) opening = LoadAll();
    if (opening != Opening::Opened) {
        Close();
        return opening;
    }
    sqlite3_busy_timeout(db_, kSaveBusyMillis);
    return opening;
}

bool PreferenceStore::Locked() const {
    const int code = db_ ? sqlite3_errcode(db_) & 0xff : SQLITE_OK;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

PreferenceStore::Opening PreferenceStore::Open(int busyMillis) {
    const std::string& path = path_;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::error_code error;
    if (!parent.empty()) std::filesystem::create_directories(parent, error);
    if (error) {
        Log::Error("Preferences: cannot create the folder of " + path + ": " + error.message());
        return Opening::Failed;
    }
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        Log::Error("Preferences: cannot open " + path + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory") +
                   "; going on in memory");
        return Opening::Failed;
    }
    sqlite3_busy_timeout(db_, busyMillis);

    // The rollback journal keeps the store a single file between saves and still commits
    // atomically; a hot journal left by a killed process is rolled back on the next open.
    Statement journal(db_, "PRAGMA journal_mode=DELETE");
    if (!journal.Ok() || sqlite3_step(journal.Get()) != SQLITE_ROW) {
        if (Locked()) return Opening::Locked;
        Log::Error("Preferences: " + path + " is not a usable database (" + sqlite3_errmsg(db_) +
                   "); going on in memory");
        return Opening::Failed;
    }
    Statement check(db_, "PRAGMA quick_check");
    const bool checked = check.Ok() && sqlite3_step(check.Get()) == SQLITE_ROW;
    if (!checked && Locked()) return Opening::Locked;
    if (!checked || check.ColumnText(0) != "ok") {
        Log::Error("Preferences: " + path + " is corrupt (" +
                   (checked ? OneLine(check.ColumnText(0)) : sqlite3_errmsg(db_)) + "); going on in memory");
        return Opening::Failed;
    }
    if (!Exec(db_,
              "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, "
              "ivalue INTEGER, svalue TEXT)")) {
        if (Locked()) return Opening::Locked;
        Log::Error("Preferences: cannot create the table in " + path + ": " + sqlite3_errmsg(db_) +
                   "; going on in memory");
        return Opening::Failed;
    }
    return Opening::Opened;
}

PreferenceStore::Opening PreferenceStore::LoadAll() {
    // Read into a map of its own, so a read cut short by a lock leaves nothing half-read.
    std::map<std::string, Value> stored;
    Statement select(db_, "SELECT key, kind, ivalue, svalue FROM prefs");
    int step = select.Ok() ? sqlite3_step(select.Get()) : SQLITE_ERROR;
    for (; step == SQLITE_ROW; step = sqlite3_step(select.Get())) {
        const std::string key = select.ColumnText(0);
        if (sqlite3_column_int(select.Get(), 1) == kKindInt) {
            const sqlite3_int64 number = sqlite3_column_int64(select.Get(), 2);
            if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
                Log::Warning("Preferences: the integer of " + key + " (" + std::to_string(number) +
                             ") does not fit in 32 bits; read as absent");
                continue;
            }
            stored[key] = static_cast<int>(number);
        } else {
            stored[key] = select.ColumnText(3);
        }
    }
    if (step != SQLITE_DONE) {
        if (Locked()) return Opening::Locked;
        Log::Error(std::string("Preferences: cannot read the stored values in ") + sqlite3_db_filename(db_, "main") +
                   ": " + sqlite3_errmsg(db_) + "; going on in memory");
        return Opening::Failed;
    }
    // The run's own changes (a store that waited for a lock) win over the file's values.
    for (auto& [key, value] : stored)
        if (!changed_.count(key)) values_.emplace(key, std::move(value));
    return Opening::Opened;
}

void PreferenceStore::Close() {
    if (db_) sqlite3_close(db_);  // every statement is finalized by its scope, so this closes
    db_ = nullptr;
}

}  // namespace engine
