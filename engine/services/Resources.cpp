/*
 * Picks the assets folder and reads whole text files out of it. Find yields the folder path, the
 * constructor keeps such a path, and LoadText joins each requested name to it. A refused name and
 * an absent file both come back as nullopt, but only the refusal is logged.
 */
#include "engine/services/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/services/Log.h"

namespace fs = std::filesystem;

namespace engine {

std::optional<std::string> Resources::LoadText(const std::string& name) const {
    // Names come from the game's own set-up, but never let one climb out of the folder.
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') {
        Log::Error("Resource name refused: " + name);
        return std::nullopt;
    }
    // The bare name goes first, then .txt before .csv before .json, so the earliest match wins
    // when several files share a name.
    for (const char* extension : {"", ".txt", ".csv", ".json"}) {
        fs::path path = fs::path(dir_) / (name + extension);
        std::error_code error;
        if (!fs::is_regular_file(path, error)) continue;
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    return std::nullopt;
}

std::string Resources::Find(const std::string& overrideDir, const std::string& executablePath) {
    if (!overrideDir.empty()) return overrideDir;
    std::error_code error;
    fs::path dir = fs::weakly_canonical(fs::path(executablePath), error).parent_path();
    // Tries at most four folders: for /a/b/c/game these are /a/b/c, /a/b, /a and /.
    for (int up = 0; up < 4 && !dir.empty(); ++up, dir = dir.parent_path()) {
        if (fs::is_directory(dir / "assets", error)) return (dir / "assets").string();
        // A root folder is its own parent, so climbing further would test it again.
        if (dir == dir.parent_path()) break;
    }
#ifdef SOPA_SOURCE_ASSETS_DIR
    return SOPA_SOURCE_ASSETS_DIR;
#else
    return "assets";
#endif
}

}  // namespace engine
