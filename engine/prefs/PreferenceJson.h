#pragma once

#include <cstddef>
#include <string>

#include "engine/prefs/PreferenceStorage.h"

namespace engine {

// Preferences as one JSON text, as the page keeps them in local storage: integers and
// strings keep their kinds, {"i": {"key": 1, ...}, "s": {"key": "text", ...}}.
namespace preference_json {

// Bytes of keys or strings that are not UTF-8 are replaced (U+FFFD), so this never fails.
std::string Write(const PreferenceStorage::Values& values);
// False, leaving `values` untouched, when `json` is not such an object. Entries of the
// wrong kind, or integers beyond int's range, are skipped.
bool Read(const std::string& json, PreferenceStorage::Values& values);
// For a text Read refuses: every entry that can still be read, into `values` (replacing what
// it held), and how many. A character that cannot stand in a string (a lone surrogate, a
// control character, a byte that is not UTF-8) becomes U+FFFD; reading stops where the text
// stops being JSON, keeping the entries before that point.
std::size_t Salvage(const std::string& json, PreferenceStorage::Values& values);

}  // namespace preference_json

}  // namespace engine
