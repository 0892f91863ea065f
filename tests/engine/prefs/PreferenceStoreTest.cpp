/*
 * Exercises PreferenceStore against real SQLite files, mostly in a temporary folder made for each
 * test. The usual path is to fill a store, save it, and open a second store on the same path to
 * see what reached the disk. Other tests reach the file behind the store's back, by smashing
 * pages, adding a trigger, holding a lock or inserting rows through a second connection, and check
 * which failures are errors, which are warnings, and which changes stay pending. The last test
 * kills a writing process again and again and expects to find one whole save.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <thread>

#include "engine/prefs/PreferenceStore.h"
#include "engine/services/Log.h"

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::PreferenceStore;

namespace {

class PreferenceStoreFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        // The process id and a random number keep test processes running at the same time out of
        // each other's folders.
        dir_ = fs::temp_directory_path() / ("prefs-test-" + std::to_string(getpid()) + "-" + std::to_string(random()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string PathIn(const std::string& name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

int ErrorCount(const LogCapture& capture) {
    int count = 0;
    for (const auto& line : capture.Lines()) count += line.level == LogLevel::Error;
    return count;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(PreferenceStoreTest, DefaultsAndKinds) {
    // A store built without a path lives in memory only; its Save at the end still returns true,
    // as there is nowhere for the values to go.
    PreferenceStore store;
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetInt("missing", 7), 7);
    EXPECT_EQ(store.GetString("missing"), "");
    EXPECT_EQ(store.GetString("missing", "fallback"), "fallback");
    EXPECT_FALSE(store.HasKey("missing"));

    store.SetInt("level", 3);
    store.SetString("name", "Ana");
    EXPECT_EQ(store.GetInt("level", 9), 3);
    EXPECT_EQ(store.GetString("name", "x"), "Ana");
    // A key of the other kind reads as the default.
    EXPECT_EQ(store.GetString("level", "x"), "x");
    EXPECT_EQ(store.GetInt("name", 9), 9);

    // Setting a key again replaces its value and its kind.
    store.SetString("level", "hard");
    EXPECT_EQ(store.GetInt("level", -1), -1);
    EXPECT_EQ(store.GetString("level"), "hard");

    EXPECT_EQ(store.KindOf("level"), PreferenceStore::Kind::String);
    store.SetInt("level", 4);
    EXPECT_EQ(store.KindOf("level"), PreferenceStore::Kind::Int);
    store.SetString("empty", "");
    EXPECT_EQ(store.KindOf("empty"), PreferenceStore::Kind::String) << "an empty string is still a string";

    store.DeleteKey("name");
    EXPECT_FALSE(store.HasKey("name"));
    EXPECT_EQ(store.KindOf("name"), PreferenceStore::Kind::Missing);
    EXPECT_EQ(store.GetString("name", "gone"), "gone");
    store.DeleteKey("never-there");
    EXPECT_TRUE(store.Save());
}

TEST(PreferenceStoreTest, DefaultPathFollowsDataHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copied before the first setenv, because a change to the environment may invalidate the
    // pointers getenv returned. The pointers are used afterwards only to tell whether a variable
    // was set at all.
    const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";

    setenv("HOME", "/home/kid", 1);
    setenv("XDG_DATA_HOME", "/data/here", 1);
    EXPECT_EQ(PreferenceStore::DefaultPath(), "/data/here/sopa/prefs.sqlite");
    // An empty variable counts like an unset one; taken literally, it would give a path starting
    // at the root, "/sopa/prefs.sqlite".
    setenv("XDG_DATA_HOME", "", 1);
    EXPECT_EQ(PreferenceStore::DefaultPath(), "/home/kid/.local/share/sopa/prefs.sqlite");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(PreferenceStore::DefaultPath(), "/home/kid/.local/share/sopa/prefs.sqlite");

    // Restores an unset variable as unset rather than empty, so later tests see the environment
    // they would have seen without this one.
    oldXdg ? setenv("XDG_DATA_HOME", savedXdg.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    oldHome ? setenv("HOME", savedHome.c_str(), 1) : unsetenv("HOME");
}

TEST_F(PreferenceStoreFileTest, OnlySavedWritesSurviveAReopen) {
    const std::string path = PathIn("nested/folder/prefs.sqlite");  // the folders are created
    {
        PreferenceStore store(path);
        ASSERT_TRUE(store.IsPersistent());
        store.SetInt("saved", 1);
        ASSERT_TRUE(store.Save());
        // Both of these writes come after the save and are lost when the store closes, so the
        // destructor must not save on its own: "saved" reads back as 1, not 5.
        store.SetInt("unsaved", 2);
        store.SetInt("saved", 5);
    }
    PreferenceStore reopened(path);
    EXPECT_TRUE(reopened.IsPersistent());
    EXPECT_EQ(reopened.GetInt("saved"), 1);
    EXPECT_FALSE(reopened.HasKey("unsaved"));
}

// Opening a new file writes nothing (a commit of its own would be synced to the disk at the
// first start); its first save makes the table and writes the values in one transaction, and
// a store closed unsaved still leaves the table behind.
TEST_F(PreferenceStoreFileTest, ANewFileGetsItsTableWithItsFirstSave) {
    const std::string saved = PathIn("saved.sqlite");
    {
        PreferenceStore store(saved);
        ASSERT_TRUE(store.IsPersistent());
        EXPECT_EQ(fs::file_size(saved), 0u) << "written at the opening";
        PreferenceStore other(saved);  // a second run reads it as empty
        EXPECT_TRUE(other.IsPersistent());
        EXPECT_FALSE(other.HasKey("level"));
        store.SetInt("level", 3);
        ASSERT_TRUE(store.Save());
        EXPECT_GT(fs::file_size(saved), 0u);
        // The second save meets a table that already exists, so creating it must not fail or clear
        // the rows.
        store.SetInt("level", 4);
        ASSERT_TRUE(store.Save());
    }
    EXPECT_EQ(PreferenceStore(saved).GetInt("level"), 4);

    const std::string unsaved = PathIn("unsaved.sqlite");
    { PreferenceStore store(unsaved); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(unsaved.c_str(), &db), SQLITE_OK);
    // SQLite cannot prepare this query if the table is missing, so SQLITE_OK proves the table
    // exists even though it returns no rows.
    EXPECT_EQ(sqlite3_exec(db, "SELECT key FROM prefs", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST_F(PreferenceStoreFileTest, SavedSetsAndDeletesReadBack) {
    const std::string path = PathIn("prefs.sqlite");
    {
        PreferenceStore store(path);
        store.SetInt("volume", 80);
        store.SetString("player", "Bea");
        store.SetInt("doomed", 1);
        store.SetInt("negative", -42);
        ASSERT_TRUE(store.Save());
    }
    {
        PreferenceStore store(path);
        store.DeleteKey("doomed");
        // The row was an integer after the first save. The old number must not linger beside the
        // new text, which is why GetInt is later expected to give its default.
        store.SetString("volume", "loud");  // kind changes on disk too
        store.SetInt("added", 7);
        store.SetInt("fleeting", 1);
        store.DeleteKey("fleeting");  // set and deleted between saves: never reaches the file
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore store(path);
    EXPECT_FALSE(store.HasKey("doomed"));
    EXPECT_FALSE(store.HasKey("fleeting"));
    EXPECT_EQ(store.GetString("volume"), "loud");
    EXPECT_EQ(store.GetInt("volume", -1), -1);
    EXPECT_EQ(store.KindOf("volume"), PreferenceStore::Kind::String);
    EXPECT_EQ(store.KindOf("negative"), PreferenceStore::Kind::Int);
    EXPECT_EQ(store.GetString("player"), "Bea");
    EXPECT_EQ(store.GetInt("negative"), -42);
    EXPECT_EQ(store.GetInt("added"), 7);
}

TEST_F(PreferenceStoreFileTest, AwkwardKeysAndValuesRoundTrip) {
    // Quotes, SQL fragments and parameter marks would break or alter a statement pasted together
    // from text. The length 10 keeps the part after the NUL, and "Key" and "key" must stay two
    // separate entries.
    const std::vector<std::string> awkward = {
        "",
        "it's",
        "say \"hi\"",
        "with spaces  and\ttabs\nand lines",
        "x'); DROP TABLE prefs;--",
        "?1 :name @p $x % _ ) ( ; \\",
        "Ñandú · ñ · 日本語 · 🦊",
        std::string("nul\0inside", 10),
        std::string(5000, 'k'),
        "Key",
        "key",
    };
    const std::string path = PathIn("prefs.sqlite");
    {
        PreferenceStore store(path);
        for (std::size_t i = 0; i < awkward.size(); ++i) {
            store.SetString(awkward[i], "value of " + awkward[i]);
            // The prefix gives every awkward key an integer partner without replacing the string
            // stored under the key itself.
            store.SetInt("int " + awkward[i], static_cast<int>(i));
        }
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore store(path);
    ASSERT_TRUE(store.IsPersistent());
    for (std::size_t i = 0; i < awkward.size(); ++i) {
        SCOPED_TRACE("key #" + std::to_string(i));
        EXPECT_EQ(store.GetString(awkward[i]), "value of " + awkward[i]);
        EXPECT_EQ(store.GetInt("int " + awkward[i], -1), static_cast<int>(i));
    }
    EXPECT_FALSE(store.HasKey("nul"));  // the key after the NUL is not cut short
}

TEST_F(PreferenceStoreFileTest, UnusableFileLogsAnErrorAndGoesOnInMemory) {
    // Stores with enough rows to span several pages, then one page smashed: page 2 is the
    // table's root, page 3 the key index's, which reading the table never touches (only the
    // integrity check on open finds that one).
    auto damagedStore = [this](const std::string& name, int page) {
        const std::string path = PathIn(name);
        {
            PreferenceStore store(path);
            // 500 values of 100 characters make about 50,000 bytes, more than a dozen pages of
            // 4096 bytes, so the table and its index both need pages below their roots.
            for (int i = 0; i < 500; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'v'));
            EXPECT_TRUE(store.Save());
        }
        // Opening for both reading and writing keeps the existing contents; an output stream alone
        // would empty the file first.
        std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
        // SQLite counts pages from 1, so page 2 starts at byte 4096 and page 3 at byte 8192. This
        // relies on the file having 4096-byte pages.
        file.seekp((page - 1) * 4096);
        const std::string smash(4096, '\xff');
        file.write(smash.data(), static_cast<std::streamsize>(smash.size()));
        return path;
    };
    const std::string damagedTable = damagedStore("damaged-table.sqlite", 2);
    const std::string damagedIndex = damagedStore("damaged-index.sqlite", 3);
    const std::string garbage = PathIn("garbage.sqlite");
    {
        std::ofstream file(garbage, std::ios::binary);
        for (int i = 0; i < 300; ++i) file << "this is not a database at all " << i << '\n';
    }
    const std::string folder = PathIn("a-folder");
    fs::create_directories(folder);

    for (const std::string& path : {garbage, damagedTable, damagedIndex, folder}) {
        SCOPED_TRACE(path);
        // Taken before the store opens the file, so the comparison at the end covers the opening
        // as well as the save. The folder has no bytes to compare and is skipped there.
        const std::string before = fs::is_regular_file(path) ? ReadFile(path) : "";
        LogCapture capture;
        PreferenceStore store(path);
        EXPECT_EQ(ErrorCount(capture), 1);
        ASSERT_FALSE(capture.Lines().empty());
        EXPECT_NE(capture.Lines()[0].text.find(path), std::string::npos) << capture.Lines()[0].text;
        EXPECT_FALSE(store.IsPersistent());
        // "key0" was saved in both damaged files, so finding it here would mean that rows read
        // before the damage was noticed had been kept.
        EXPECT_FALSE(store.HasKey("key0"));

        // It still works as a store, and leaves the user's file alone.
        store.SetInt("level", 4);
        EXPECT_EQ(store.GetInt("level"), 4);
        // Save reports success although nothing is written: a store that gave up on its file
        // behaves like one created without a path.
        EXPECT_TRUE(store.Save());
        if (fs::is_regular_file(path)) { EXPECT_EQ(ReadFile(path), before); }
    }
}

TEST_F(PreferenceStoreFileTest, FailedSaveRollsBackAndKeepsChangesPending) {
    const std::string path = PathIn("prefs.sqlite");
    PreferenceStore store(path);
    store.SetInt("a-deleted", 1);
    ASSERT_TRUE(store.Save());

    // Another writer makes every write of the key "boom" fail. Keys are written in order, so
    // the delete of "a-deleted" and the write of "a-first" happen before the failure.
    sqlite3* other = nullptr;
    // The trigger becomes part of the database file, so it also acts on the connection the store
    // already holds open.
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    const char* trigger =
        "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'boom' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END";
    ASSERT_EQ(sqlite3_exec(other, trigger, nullptr, nullptr, nullptr), SQLITE_OK);

    store.DeleteKey("a-deleted");
    store.SetInt("a-first", 2);
    store.SetString("boom", "x");
    {
        LogCapture capture;
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(ErrorCount(capture), 1);
    }
    {
        // A fresh store reads the disk rather than the first store's memory. The old key still
        // being there and the new one missing shows that the two steps before the failure were
        // undone.
        PreferenceStore onDisk(path);
        EXPECT_TRUE(onDisk.HasKey("a-deleted"));
        EXPECT_FALSE(onDisk.HasKey("a-first"));
    }

    ASSERT_EQ(sqlite3_exec(other, "DROP TRIGGER refuse", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // All three changes have to be pending still, including the two that had succeeded before the
    // rollback; no setter is called again in between.
    EXPECT_TRUE(store.Save());  // the pending changes are written now
    PreferenceStore onDisk(path);
    EXPECT_FALSE(onDisk.HasKey("a-deleted"));
    EXPECT_EQ(onDisk.GetInt("a-first"), 2);
    EXPECT_EQ(onDisk.GetString("boom"), "x");
}

namespace {

// Another connection to the same file holding its exclusive lock until Release().
class LockHolder {
public:
    // EXCLUSIVE keeps out readers and writers; IMMEDIATE only writers.
    explicit LockHolder(const std::string& path, const std::string& kind = "EXCLUSIVE") {
        // EXPECT is used because the ASSERT macros return from the function, which a constructor
        // does not allow.
        EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_, ("BEGIN " + kind).c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    // Release may already have been called by the test. It leaves db_ null, so the second call
    // skips the rollback, and closing a null connection does nothing.
    ~LockHolder() { Release(); }
    void Release() {
        if (db_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};

int WarningCount(const LogCapture& capture) {
    int count = 0;
    for (const auto& line : capture.Lines()) count += line.level == LogLevel::Warning;
    return count;
}

}  // namespace

TEST_F(PreferenceStoreFileTest, AStoreLockedAtStartUpIsWrittenOnceTheLockIsGone) {
    const std::string path = PathIn("prefs.sqlite");
    {
        PreferenceStore first(path);
        first.SetInt("kept", 1);
        first.SetInt("level", 1);
        first.SetString("gone", "x");
        ASSERT_TRUE(first.Save());
    }
    // Taken after the first store has closed and before the next one opens, so the new store meets
    // the lock on its very first read.
    LockHolder lock(path);
    LogCapture capture;
    // The second argument limits how long the opening waits for the lock, so the test does not sit
    // through the default wait.
    PreferenceStore store(path, std::chrono::milliseconds(300));
    EXPECT_EQ(ErrorCount(capture), 0) << "a locked store is not a broken one";
    EXPECT_EQ(capture.Count("Preferences: " + path +
                            " is locked by another process; going on in memory and trying it again at each save"),
              1);
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_TRUE(store.WaitingForLock());

    // The run goes on in memory; saves while the lock holds keep the changes pending.
    store.SetInt("level", 5, PreferenceStore::Settle::Run);
    store.DeleteKey("gone");
    // Two failed saves in a row show that a failed attempt neither drops the changes nor turns the
    // lock into an error.
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(ErrorCount(capture), 0);

    lock.Release();
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_FALSE(store.WaitingForLock());
    // The file's values come in under the run's own changes.
    EXPECT_EQ(store.GetInt("kept"), 1);
    EXPECT_EQ(store.GetInt("level"), 5);
    EXPECT_FALSE(store.HasKey("gone"));
    PreferenceStore onDisk(path);
    EXPECT_EQ(onDisk.GetInt("kept"), 1);
    EXPECT_EQ(onDisk.GetInt("level"), 5);
    EXPECT_FALSE(onDisk.HasKey("gone"));
}

TEST_F(PreferenceStoreFileTest, ARunThatStartsUnderALockNeitherLosesProgressNorThePlayersChoices) {
    using Settle = PreferenceStore::Settle;
    // Under EXCLUSIVE nothing can be read, so the run computes index 0 + 1 = 1 and played 0 + 10 =
    // 10; the stored 3 stays, and the larger of 20 and 10 is 20. Under IMMEDIATE the values are
    // read but not writable, so the run arrives at 3 + 1 = 4 and 20 + 10 = 30.
    const struct {
        const char* lock;
        int index;   // the stored 3, or the run's 4 when it could read the 3
        int played;  // the larger of the stored 20 and the run's own count
    } cases[] = {{"EXCLUSIVE", 3, 20}, {"IMMEDIATE", 4, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lock);
        const std::string path = PathIn(std::string("prefs-") + c.lock + ".sqlite");
        {
            PreferenceStore first(path);
            first.SetString("order", "A,B,C");
            first.SetInt("index", 3);
            first.SetInt("played", 20);
            first.SetString("language", "en");
            ASSERT_TRUE(first.Save());
        }
        LockHolder lock(path, c.lock);
        PreferenceStore store(path, std::chrono::milliseconds(200));
        // A run as the game makes one: progress built on what it reads, or on defaults.
        if (store.GetString("order").empty()) store.SetString("order", "X,Y");
        // Written without a Settle argument, so a stored value the run could not read wins over
        // this one. Otherwise a count restarted from the default would overwrite real progress.
        store.SetInt("index", store.GetInt("index", 0) + 1);
        store.SetInt("played", store.GetInt("played", 0) + 10, Settle::Larger);
        store.SetString("language", "es", Settle::Run);  // the player chose it
        store.SetInt("fresh", 7);                        // nothing stored to keep
        EXPECT_FALSE(store.Save());
        lock.Release();
        EXPECT_TRUE(store.Save());
        // A total written later from the run's own count does not go back either.
        store.SetInt("played", 15, Settle::Larger);
        // 15 is below both 20 and 30, so the total on disk must stay at c.played in either case.
        EXPECT_TRUE(store.Save());

        PreferenceStore onDisk(path);
        EXPECT_EQ(onDisk.GetString("order"), "A,B,C");
        EXPECT_EQ(onDisk.GetInt("index"), c.index);
        EXPECT_EQ(onDisk.GetInt("played"), c.played);
        EXPECT_EQ(onDisk.GetString("language"), "es");
        EXPECT_EQ(onDisk.GetInt("fresh"), 7);
        // The merge has to update the store's memory as well as the file; a run still holding its
        // own 1 would write a wrong index the next time it counted up.
        EXPECT_EQ(store.GetInt("index"), c.index) << "the run reads on from what settled";
    }
}

TEST_F(PreferenceStoreFileTest, ALockLiftedWhileOpeningIsWaitedFor) {
    const std::string path = PathIn("prefs.sqlite");
    {
        PreferenceStore first(path);
        first.SetInt("level", 3);
        ASSERT_TRUE(first.Save());
    }
    // Created before the thread starts, so the lock is in place when the store begins to open. The
    // thread uses this variable by reference and is joined before the test ends.
    auto lock = std::make_unique<LockHolder>(path);
    std::thread release([&lock] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        lock->Release();
    });
    LogCapture capture;
    // Opened with the default wait, which has to be longer than the 200 ms the lock is held.
    PreferenceStore store(path);
    release.join();
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.GetInt("level"), 3);
    // A lock that goes away in time leaves no trace in the log, not even a warning.
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(PreferenceStoreFileTest, ASaveThatMeetsALockStaysPendingForTheNextSave) {
    const std::string path = PathIn("prefs.sqlite");
    PreferenceStore store(path);
    ASSERT_TRUE(store.IsPersistent());
    store.SetInt("level", 1);
    ASSERT_TRUE(store.Save());

    LogCapture capture;
    {
        // The holder's destructor lifts the lock at the end of this block, so the save after it
        // finds the file free.
        LockHolder lock(path);
        store.SetInt("level", 2);
        EXPECT_FALSE(store.Save());
        store.SetInt("score", 9);
        // This save carries both changes, but the lock has already been reported, so the count of
        // warnings stays at one.
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(ErrorCount(capture), 0);
        EXPECT_EQ(WarningCount(capture), 1) << "one warning while the lock lasts";
        EXPECT_TRUE(capture.Contains("Preferences: " + path +
                                     " is locked by another process; the changes stay pending for the next save"));
    }
    EXPECT_TRUE(store.Save());
    PreferenceStore onDisk(path);
    EXPECT_EQ(onDisk.GetInt("level"), 2);
    EXPECT_EQ(onDisk.GetInt("score"), 9);
}

TEST_F(PreferenceStoreFileTest, IntegersOutside32BitsReadAsAbsentWithAWarning) {
    const std::string path = PathIn("prefs.sqlite");
    { PreferenceStore create(path); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Rows are inserted directly because SetInt takes an int and could not produce them.
    // 4294967301 is 2^32 + 5, so cutting it to 32 bits would give a believable 5; -2147483649 is
    // one below the smallest int.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES ('wraps', 0, 4294967301, NULL), ('below', 0, -2147483649, NULL), "
                           "('largest', 0, 2147483647, NULL), ('smallest', 0, -2147483648, NULL), "
                           "('huge', 0, 9223372036854775807, NULL)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    LogCapture capture;
    PreferenceStore store(path);
    ASSERT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.GetInt("wraps", 7), 7);
    EXPECT_FALSE(store.HasKey("wraps"));
    EXPECT_EQ(store.GetInt("below", 7), 7);
    EXPECT_EQ(store.GetInt("huge", 7), 7);
    EXPECT_EQ(store.GetInt("largest"), 2147483647);
    EXPECT_EQ(store.GetInt("smallest"), -2147483647 - 1);
    // One warning each for wraps, below and huge; the two values exactly at the limits are
    // accepted silently.
    EXPECT_EQ(WarningCount(capture), 3);
    EXPECT_EQ(capture.Count("Preferences: the integer of wraps (4294967301) does not fit in 32 bits; read as absent"),
              1);
    EXPECT_EQ(ErrorCount(capture), 0);
}

namespace {

// Gives 2,000 rows besides the two single keys, so a save touches many pages and lasts long enough
// for a kill to land inside it.
constexpr int kKeysPerGeneration = 1000;

// Every save writes a whole generation: all keys carry its number, and exactly one "extra"
// key (the previous one deleted), so a reader can tell a torn save from a whole one.
void WriteGeneration(PreferenceStore& store, int generation) {
    const std::string text = "generation " + std::to_string(generation) + std::string(150, '.');
    for (int i = 0; i < kKeysPerGeneration; ++i) {
        store.SetInt("n" + std::to_string(i), generation);
        store.SetString("s" + std::to_string(i), text);
    }
    // For generation 1 this deletes "extra0", which was not set; deleting an absent key is
    // harmless.
    store.DeleteKey("extra" + std::to_string(generation - 1));
    store.SetInt("extra" + std::to_string(generation), generation);
    store.SetInt("generation", generation);
}

// Checks that the store holds one whole generation and returns it (0 when torn).
int WholeGeneration(const PreferenceStore& store) {
    // An empty store gives generation 0 and passes the first integer check, because a missing "n0"
    // also reads as 0. The missing text then fails the comparison, so the result is 0 as for a
    // torn save.
    const int generation = store.GetInt("generation");
    const std::string text = "generation " + std::to_string(generation) + std::string(150, '.');
    for (int i = 0; i < kKeysPerGeneration; ++i) {
        if (store.GetInt("n" + std::to_string(i)) != generation) return 0;
        if (store.GetString("s" + std::to_string(i)) != text) return 0;
    }
    if (!store.HasKey("extra" + std::to_string(generation))) return 0;
    // A leftover key from the previous generation means that the deletes of a save were lost while
    // its writes were kept.
    if (store.HasKey("extra" + std::to_string(generation - 1))) return 0;
    return generation;
}

}  // namespace

// The kill delays come from a seed, printed, so a failing run can be replayed with the same
// delays: SOPA_KILL_SEED=<seed> sopa_tests --gtest_filter='*KilledWriter*'.
std::uint32_t KillSeed() {
    // Text that does not start with a number gives seed 0, because strtoul returns 0 when it can
    // convert nothing.
    if (const char* given = std::getenv("SOPA_KILL_SEED"))
        return static_cast<std::uint32_t>(std::strtoul(given, nullptr, 10));
    return std::random_device{}();
}

TEST_F(PreferenceStoreFileTest, KilledWriterLeavesALastWholeSave) {
    const std::uint32_t seed = KillSeed();
    std::printf("kill delays from seed %u (replay with SOPA_KILL_SEED=%u)\n", seed, seed);
    SCOPED_TRACE("SOPA_KILL_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicros(0, 30000);
    int killedMidSave = 0;

    for (int round = 0; round < 12; ++round) {
        // Every round gets a new file, so a whole save left by an earlier round cannot hide a torn
        // one.
        const std::string path = PathIn("killed" + std::to_string(round) + ".sqlite");
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            PreferenceStore store(path);
            WriteGeneration(store, 1);
            // _exit ends the child without running the test framework's cleanup or flushing output
            // buffers copied from the parent.
            if (!store.Save()) _exit(1);
            // The byte is sent only after generation 1 is saved. From then on the file holds a
            // whole save, which is why the parent may demand a generation of at least 1.
            if (write(ready[1], "A", 1) != 1) _exit(1);
            // The time limit stops the child from writing forever if the parent fails before it
            // can send the kill.
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            for (int generation = 2; std::chrono::steady_clock::now() < giveUp; ++generation) {
                WriteGeneration(store, generation);
                store.Save();
            }
            _exit(0);
        }
        // The parent has to close its copy of the writing end. If the child then exits without
        // sending its byte, read returns 0 instead of blocking.
        close(ready[1]);
        char signal = 0;
        ASSERT_EQ(read(ready[0], &signal, 1), 1) << "the child could not save its first state";
        close(ready[0]);
        const int delay = delayMicros(random);
        SCOPED_TRACE("round " + std::to_string(round) + ", killed after " + std::to_string(delay) + " us");
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        kill(child, SIGKILL);
        int status = 0;
        // Waiting for the child's end makes sure that it writes no more and that its file locks
        // are gone before the file is examined.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        // SQLite leaves its rollback journal behind when a process dies inside a write
        // transaction. This is checked before the store opens, because opening undoes the
        // unfinished save and removes the journal.
        killedMidSave += fs::exists(path + "-journal");

        LogCapture capture;
        PreferenceStore store(path);
        EXPECT_EQ(ErrorCount(capture), 0) << "round " << round;
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_GE(WholeGeneration(store), 1)
            << "round " << round << " read a torn state, generation " << store.GetInt("generation");
    }
    // The check above only means something if some kills landed inside a save.
    EXPECT_GT(killedMidSave, 0);
}
