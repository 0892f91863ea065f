#include "engine/prefs/PreferenceStore.h"

#include <cstdlib>
#include <filesystem>
#include <thread>
#include <utility>

#include "engine/services/Log.h"

namespace engine {

namespace {

// How long one storage call waits for another process's lock: while opening, a short wait
// between the retries; while the game runs, a small part of a frame.
constexpr int kOpenBusyMillis = 100;
constexpr int kSaveBusyMillis = 10;

}  // namespace

PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(std::unique_ptr<PreferenceStorage> storage, std::chrono::milliseconds openPatience)
    : storage_(std::move(storage)) {
    if (!storage_) return;
    const auto deadline = std::chrono::steady_clock::now() + openPatience;
    while (true) {
        const PreferenceStorage::Outcome outcome = Load(kOpenBusyMillis);
        if (outcome == PreferenceStorage::Outcome::Done) return;
        if (outcome == PreferenceStorage::Outcome::Failed) {
            storage_.reset();
            values_.clear();
            return;
        }
        if (std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(kOpenBusyMillis));
    }
    waitingForLock_ = true;
    Log::Warning("Preferences: " + storage_->Name() +
                 " is locked by another process; going on in memory and trying it again at each save");
}

PreferenceStore::~PreferenceStore() = default;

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
    using Outcome = PreferenceStorage::Outcome;
    if (storage_ && waitingForLock_) {
        const Outcome outcome = Load(kSaveBusyMillis);
        if (outcome == Outcome::Locked) return false;  // still locked: the changes wait
        waitingForLock_ = false;
        if (outcome == Outcome::Failed) {
            storage_.reset();
            changed_.clear();  // logged by the storage; the run goes on in memory for good
            return false;
        }
        Log::Info("Preferences: " + storage_->Name() + " is free again; the run's changes are written to it");
    }
    if (!storage_) {
        changed_.clear();  // nothing backs an in-memory store
        return true;
    }
    if (changed_.empty()) return true;
    const Outcome outcome = storage_->Write(values_, changed_);
    if (outcome == Outcome::Locked && !std::exchange(lockReported_, true)) {
        Log::Warning("Preferences: " + storage_->Name() +
                     " is locked by another process; the changes stay pending for the next save");
    }
    if (outcome != Outcome::Done) return false;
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

PreferenceStorage::Outcome PreferenceStore::Load(int busyMillis) {
    // Read into a map of its own, so a read cut short by a lock leaves nothing half-read.
    PreferenceStorage::Values stored;
    const PreferenceStorage::Outcome outcome = storage_->LoadAll(stored, busyMillis);
    if (outcome != PreferenceStorage::Outcome::Done) return outcome;
    // The run's own changes (a store that waited for a lock) win over the stored values.
    for (auto& [key, value] : stored)
        if (!changed_.count(key)) values_.emplace(key, std::move(value));
    return outcome;
}

}  // namespace engine
