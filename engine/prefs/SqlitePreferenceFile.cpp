#include "engine/prefs/SqlitePreferenceFile.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>

#include "engine/prefs/PreferenceStore.h"
#include "engine/services/Log.h"

namespace engine {

namespace {

// How a row's value is stored in the `kind` column.
constexpr int kKindInt = 0;
constexpr int kKindString = 1;

// How long a write waits for another connection's lock: a small part of a frame.
constexpr int kWriteBusyMillis = 10;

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

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, ivalue INTEGER, svalue TEXT)";

}  // namespace

SqlitePreferenceFile::~SqlitePreferenceFile() { Close(); }

PreferenceStorage::Outcome SqlitePreferenceFile::LoadAll(Values& values, int busyMillis) {
    Outcome outcome = db_ ? Outcome::Done : Open(busyMillis);
    if (outcome == Outcome::Done) outcome = Read(values);
    if (outcome != Outcome::Done) {
        Close();
        return outcome;
    }
    sqlite3_busy_timeout(db_, kWriteBusyMillis);
    return outcome;
}

PreferenceStorage::Outcome SqlitePreferenceFile::Write(const Values& values, const std::set<std::string>& changed) {
    if (!db_) {
        Log::Error("Preferences: could not save (not open): " + path_);
        return Outcome::Failed;
    }
    auto fail = [this](const char* what) {
        const bool locked = Locked();
        if (!locked) Log::Error(std::string("Preferences: could not save (") + what + "): " + sqlite3_errmsg(db_));
        if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
        return locked ? Outcome::Locked : Outcome::Failed;
    };
    // IMMEDIATE takes the write lock up front, so a busy file fails here rather than midway.
    if (!Exec(db_, "BEGIN IMMEDIATE")) return fail("begin");
    if (tableMissing_ && !Exec(db_, kCreateTable)) return fail("create");
    {
        Statement upsert(db_, "INSERT OR REPLACE INTO prefs(key, kind, ivalue, svalue) VALUES (?1, ?2, ?3, ?4)");
        Statement remove(db_, "DELETE FROM prefs WHERE key = ?1");
        if (!upsert.Ok() || !remove.Ok()) return fail("prepare");
        for (const std::string& key : changed) {
            auto it = values.find(key);
            Statement& stmt = it == values.end() ? remove : upsert;
            sqlite3_reset(stmt.Get());
            sqlite3_clear_bindings(stmt.Get());
            stmt.BindText(1, key);
            if (it != values.end()) {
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
    tableMissing_ = false;
    return Outcome::Done;
}

bool SqlitePreferenceFile::Locked() const {
    const int code = db_ ? sqlite3_errcode(db_) & 0xff : SQLITE_OK;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

PreferenceStorage::Outcome SqlitePreferenceFile::Open(int busyMillis) {
    const std::string& path = path_;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::error_code error;
    if (!parent.empty()) std::filesystem::create_directories(parent, error);
    if (error) {
        Log::Error("Preferences: cannot create the folder of " + path + ": " + error.message());
        return Outcome::Failed;
    }
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        Log::Error("Preferences: cannot open " + path + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory") +
                   "; going on in memory");
        return Outcome::Failed;
    }
    sqlite3_busy_timeout(db_, busyMillis);

    // The rollback journal keeps the store a single file between saves and still commits
    // atomically; a hot journal left by a killed process is rolled back on the next open.
    Statement journal(db_, "PRAGMA journal_mode=DELETE");
    if (!journal.Ok() || sqlite3_step(journal.Get()) != SQLITE_ROW) {
        if (Locked()) return Outcome::Locked;
        Log::Error("Preferences: " + path + " is not a usable database (" + sqlite3_errmsg(db_) +
                   "); going on in memory");
        return Outcome::Failed;
    }
    Statement check(db_, "PRAGMA quick_check");
    const bool checked = check.Ok() && sqlite3_step(check.Get()) == SQLITE_ROW;
    if (!checked && Locked()) return Outcome::Locked;
    if (!checked || check.ColumnText(0) != "ok") {
        Log::Error("Preferences: " + path + " is corrupt (" +
                   (checked ? OneLine(check.ColumnText(0)) : sqlite3_errmsg(db_)) + "); going on in memory");
        return Outcome::Failed;
    }
    // A new file that can be written gets its table with its first save.
    if (TableMissing() && !sqlite3_db_readonly(db_, "main")) {
        tableMissing_ = true;
        return Outcome::Done;
    }
    if (!Exec(db_, kCreateTable)) {
        if (Locked()) return Outcome::Locked;
        Log::Error("Preferences: cannot create the table in " + path + ": " + sqlite3_errmsg(db_) +
                   "; going on in memory");
        return Outcome::Failed;
    }
    return Outcome::Done;
}

bool SqlitePreferenceFile::TableMissing() const {
    Statement table(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'");
    return table.Ok() && sqlite3_step(table.Get()) == SQLITE_DONE;
}

PreferenceStorage::Outcome SqlitePreferenceFile::Read(Values& values) {
    if (tableMissing_) {
        values.clear();
        return Outcome::Done;
    }
    // Read into a map of its own, so a read cut short by a lock leaves nothing half-read.
    Values stored;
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
        if (Locked()) return Outcome::Locked;
        Log::Error("Preferences: cannot read the stored values in " + path_ + ": " + sqlite3_errmsg(db_) +
                   "; going on in memory");
        return Outcome::Failed;
    }
    values = std::move(stored);
    return Outcome::Done;
}

void SqlitePreferenceFile::Close() {
    // A store opened and never saved leaves its file with its table, as a saved one does.
    if (db_ && tableMissing_) Exec(db_, kCreateTable);
    tableMissing_ = false;
    if (db_) sqlite3_close(db_);  // every statement is finalized by its scope, so this closes
    db_ = nullptr;
}

PreferenceStore::PreferenceStore(const std::string& path, std::chrono::milliseconds openPatience)
    : PreferenceStore(std::make_unique<SqlitePreferenceFile>(path), openPatience) {}

}  // namespace engine
