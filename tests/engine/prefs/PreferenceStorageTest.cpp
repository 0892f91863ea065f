#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/prefs/PreferenceStore.h"

using engine::PreferenceStorage;
using engine::PreferenceStore;

namespace {

// A storage that records what the store hands it, and can refuse reads or writes.
struct RecordingStorage final : PreferenceStorage {
    struct Log {
        Values stored;
        std::vector<std::set<std::string>> writes;
        bool refuseRead = false;
        bool refuseWrite = false;
    };
    explicit RecordingStorage(Log& log) : log_(log) {}
    bool LoadAll(Values& values) override {
        if (log_.refuseRead) return false;
        values = log_.stored;
        return true;
    }
    bool Write(const Values& values, const std::set<std::string>& changed) override {
        if (log_.refuseWrite) return false;
        log_.writes.push_back(changed);
        log_.stored = values;
        return true;
    }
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
    EXPECT_TRUE(log.writes.empty());
}

}  // namespace
