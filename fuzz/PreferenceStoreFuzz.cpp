// The preference store opening a damaged file: any bytes as the store's file. Opening must
// end (no hang), reading any key must give a value or the default, and a store that opened
// must still save and read back what it saved.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/prefs/PreferenceStore.h"

namespace {
void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "PreferenceStoreFuzz: %s\n", what);
    std::abort();
}

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        const auto path = std::filesystem::temp_directory_path() / ("sopa-prefs-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = (Folder() / "prefs.sqlite").string();
    std::filesystem::remove(path + "-journal");
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    bool persistent = false;
    bool saved = false;
    {
        engine::PreferenceStore store(path);
        persistent = store.IsPersistent();
        for (const char* key : {"level", "PP_families_0", "PP_families_family_index_0", "language", "", "k"}) {
            (void)store.GetInt(key, -7);
            (void)store.GetString(key, "default");
            (void)store.HasKey(key);
        }
        store.SetInt("fuzz-int", 42);
        store.SetString("fuzz-text", "written");
        store.DeleteKey("level");
        saved = store.Save();
        Check(saved || persistent, "an in-memory store failed to save");
    }
    if (persistent && saved) {
        engine::PreferenceStore again(path);
        if (again.IsPersistent()) {
            Check(again.GetInt("fuzz-int") == 42, "a saved integer did not read back");
            Check(again.GetString("fuzz-text") == "written", "a saved text did not read back");
        }
    }
    return 0;
}
