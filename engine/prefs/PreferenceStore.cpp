#include "engine/prefs/PreferenceStore.h"

#include <algorithm>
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

void PreferenceStore::SetInt(const std::string& key, int value, Settle settle) {
    if (settle == Settle::Larger) {
        // A running total never goes back, also when the run's own count started behind it.
        const auto held = values_.find(key);
        if (held != values_.end() && std::holds_alternative<int>(held->second))
            value = std::max(value, std::get<int>(held->second));
    }
    values_[key] = value;
    changed_.insert(key);
    if (waitingForLock_) Remember(key, settle);
}

void PreferenceStore::SetString(const std::string& key, const std::string& value, Settle settle) {
    values_[key] = value;
    changed_.insert(key);
    if (waitingForLock_) Remember(key, settle);
}

void PreferenceStore::Remember(const std::string& key, Settle settle) {
    // The last write of a key says how it settles.
    if (settle == Settle::Stored) settle_.erase(key);
    else settle_[key] = settle;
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
    // A deletion is the run's own doing (nothing deletes a key to stand for a default).
    if (waitingForLock_) settle_[key] = Settle::Run;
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
        settle_.clear();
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
    for (auto& [key, value] : stored) {
        if (!changed_.count(key)) {
            values_.emplace(key, std::move(value));
            continue;
        }
        // A store that waited for a lock: the run's change settles with the stored value.
        const auto rule = settle_.find(key);
        const Settle settle = rule == settle_.end() ? Settle::Stored : rule->second;
        if (settle == Settle::Run) continue;
        const auto mine = values_.find(key);
        if (settle == Settle::Larger && mine != values_.end() && std::holds_alternative<int>(mine->second) &&
            std::holds_alternative<int>(value) && std::get<int>(mine->second) >= std::get<int>(value))
            continue;
        values_[key] = std::move(value);
        changed_.erase(key);  // the storage holds it already
    }
    return outcome;
}

}  // namespace engine
