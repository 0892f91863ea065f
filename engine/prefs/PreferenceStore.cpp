#include "engine/prefs/PreferenceStore.h"

#include <cstdlib>
#include <filesystem>

namespace engine {

PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(std::unique_ptr<PreferenceStorage> storage) : storage_(std::move(storage)) {
    if (storage_ && !storage_->LoadAll(values_)) {
        storage_.reset();
        values_.clear();
    }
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

void PreferenceStore::DeleteKey(const std::string& key) {
    values_.erase(key);
    changed_.insert(key);
}

bool PreferenceStore::Save() {
    if (!storage_) {
        changed_.clear();  // nothing backs an in-memory store
        return true;
    }
    if (changed_.empty()) return true;
    if (!storage_->Write(values_, changed_)) return false;
    changed_.clear();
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

}  // namespace engine
