/*
 * Runs PreferenceStore over a storage held in plain memory, so that refusals and locks can be
 * switched on and off between two calls. The store takes ownership of its storage, so a test keeps
 * the Log outside and shares it by reference: it sets the answers there and reads back what the
 * store handed over. Data flows in through LoadAll when the store is built, or at a later save if
 * the storage was locked, and out through Write when Save has changes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "engine/services/Log.h"

using engine::PreferenceStorage;
using engine::PreferenceStore;

namespace {

// A storage that records what the store hands it, and can refuse reads or writes.
struct RecordingStorage final : PreferenceStorage {
    // The storage holds only a reference to this, so a Log must outlive its store; the tests
    // declare it first for that reason.
    struct Log {
        Values stored;
        std::vector<std::set<std::string>> writes;
        bool refuseRead = false;
        bool refuseWrite = false;
        int lockedLoads = 0;  // loads answered Locked before one gets through
        bool lockedWrites = false;
        std::vector<int> loadWaits;  // the busy wait each load was given
    };
    explicit RecordingStorage(Log& log) : log_(log) {}
    Outcome LoadAll(Values& values, int busyMillis) override {
        // Noted before any answer is chosen, so refused and locked loads leave their wait here
        // too.
        log_.loadWaits.push_back(busyMillis);
        if (log_.refuseRead) return Outcome::Failed;
        if (log_.lockedLoads > 0) {
            --log_.lockedLoads;
            return Outcome::Locked;
        }
        values = log_.stored;
        return Outcome::Done;
    }
    // A refused or locked write returns before touching the log, so `writes` counts successful
    // writes only and `stored` keeps its old contents.
    Outcome Write(const Values& values, const std::set<std::string>& changed) override {
        if (log_.refuseWrite) return Outcome::Failed;
        if (log_.lockedWrites) return Outcome::Locked;
        log_.writes.push_back(changed);
        log_.stored = values;
        return Outcome::Done;
    }
    std::string Name() const override { return "the recorder"; }
    Log& log_;
};

std::unique_ptr<PreferenceStorage> Recording(RecordingStorage::Log& log) {
    return std::make_unique<RecordingStorage>(log);
}

TEST(PreferenceStorageTest, WritesWaitForASaveWhichHandsOverTheWholeStoreAndTheChangedKeys) {
    RecordingStorage::Log log;
    log.stored = {{"kept", 7}, {"gone", std::string("x")}};
    PreferenceStore store(Recording(log));
    ASSERT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.GetInt("kept"), 7);

    store.SetInt("level", 3);
    store.DeleteKey("gone");
    EXPECT_TRUE(log.writes.empty()) << "nothing reaches the storage before a save";
    ASSERT_TRUE(store.Save());
    ASSERT_EQ(log.writes.size(), 1u);
    // "gone" is in the changed set although it is no longer among the values; that is how a
    // storage learns that a key must be removed.
    EXPECT_EQ(log.writes[0], (std::set<std::string>{"gone", "level"}));
    EXPECT_EQ(log.stored, (PreferenceStorage::Values{{"kept", 7}, {"level", 3}}));

    EXPECT_TRUE(store.Save());
    EXPECT_EQ(log.writes.size(), 1u) << "a save without changes writes nothing";
}

TEST(PreferenceStorageTest, ARefusedWriteKeepsTheChangesForTheNextSave) {
    RecordingStorage::Log log;
    PreferenceStore store(Recording(log));
    store.SetString("name", "Ana");
    log.refuseWrite = true;
    EXPECT_FALSE(store.Save());
    log.refuseWrite = false;
    ASSERT_TRUE(store.Save());
    ASSERT_EQ(log.writes.size(), 1u);
    // The changed keys may be forgotten only after a write succeeds. Cleared by the refused save,
    // they would leave this one with nothing to write.
    EXPECT_EQ(log.writes[0], (std::set<std::string>{"name"}));
}

TEST(PreferenceStorageTest, AnUnreadableStorageLeavesAnEmptyStoreInMemory) {
    RecordingStorage::Log log;
    log.stored = {{"kept", 7}};
    log.refuseRead = true;
    PreferenceStore store(Recording(log));
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_FALSE(store.HasKey("kept"));
    store.SetInt("level", 1);
    EXPECT_TRUE(store.Save());
    // After a failed read the store does not write to the storage, whose values it has not seen;
    // otherwise the stored 7 would be replaced by a map without it.
    EXPECT_TRUE(log.writes.empty());
}

TEST(PreferenceStorageTest, ALockedStorageIsRetriedAtStartUpThenAtEachSaveUnderTheRunsChanges) {
    RecordingStorage::Log log;
    log.stored = {{"kept", 1}, {"level", 1}, {"gone", std::string("x")}};
    // Far more locked answers than the loads made here use up, so the lock lasts until the counter
    // is set to 0.
    log.lockedLoads = 1000;
    engine::LogCapture capture;
    PreferenceStore store(Recording(log), std::chrono::milliseconds(0));
    EXPECT_TRUE(store.WaitingForLock());
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(capture.Count("Preferences: the recorder is locked by another process; going on in memory and trying "
                            "it again at each save"),
              1);

    store.SetInt("level", 5, PreferenceStore::Settle::Run);  // the player's own change
    store.DeleteKey("gone");
    EXPECT_FALSE(store.Save()) << "still locked: the changes wait";
    EXPECT_TRUE(log.writes.empty());
    // The first wait belongs to the constructor's load, the last to the load that Save tried
    // before giving up.
    EXPECT_LT(log.loadWaits.back(), log.loadWaits.front()) << "a save waits less for the lock than the start-up";

    log.lockedLoads = 0;
    ASSERT_TRUE(store.Save());
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(log.stored, (PreferenceStorage::Values{{"kept", 1}, {"level", 5}}));
    EXPECT_EQ(capture.Count("Preferences: the recorder is free again; the run's changes are written to it"), 1);
}

TEST(PreferenceStorageTest, AWriteThatMeetsALockWarnsOnceAndStaysPending) {
    RecordingStorage::Log log;
    PreferenceStore store(Recording(log));
    engine::LogCapture capture;
    log.lockedWrites = true;
    store.SetInt("level", 2);
    EXPECT_FALSE(store.Save());
    store.SetInt("score", 9);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(capture.Count("Preferences: the recorder is locked by another process; the changes stay pending for "
                            "the next save"),
              1);
    log.lockedWrites = false;
    ASSERT_TRUE(store.Save());
    ASSERT_EQ(log.writes.size(), 1u);
    EXPECT_EQ(log.writes[0], (std::set<std::string>{"level", "score"}));
}

}  // namespace
