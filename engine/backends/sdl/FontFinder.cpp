/*
 * Locates the regular and bold files of one font family, trying the cheap places before the costly
 * ones. Find runs the steps: an override file, fixed paths in the known folders, fontconfig, and
 * last a scan of those folders' subfolders. Paths are checked to be readable before they are
 * accepted. Either result may be empty, and a missing font is logged rather than thrown.
 */
#include "engine/backends/sdl/FontFinder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <type_traits>

#include "engine/services/Log.h"

#ifdef SOPA_HAVE_FONTCONFIG
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#endif

namespace engine {

namespace {
// Compared exactly with the family that fontconfig reports, so spelling and case matter.
constexpr const char* kFamily = "DejaVu Sans";
constexpr const char* kRegularFile = "DejaVuSans.ttf";
constexpr const char* kBoldFile = "DejaVuSans-Bold.ttf";

bool Readable(const std::string& path) {
    std::error_code error;
    // The error_code overload makes a missing or forbidden path a plain false instead of an
    // exception.
    if (path.empty() || !std::filesystem::is_regular_file(path, error)) return false;
    // Opening the file tests the permission to read it, which the check above does not.
    std::ifstream file(path, std::ios::binary);
    return static_cast<bool>(file);
}

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    // A std::string must not be built from null, so an unset variable reads as an empty one.
    return value ? value : "";
}
}  // namespace

// The order is the priority: the program's own assets, then the user's folders, then the system's.
// The folders need not exist, as the look-ups skip those that do not.
std::vector<std::string> FontFinder::Folders(const std::string& assetsDir) {
    std::vector<std::string> folders;
    if (!assetsDir.empty()) folders.push_back(assetsDir + "/fonts");
    const std::string dataHome = Env("XDG_DATA_HOME");
    const std::string home = Env("HOME");
    if (!dataHome.empty()) folders.push_back(dataHome + "/fonts");
    if (!home.empty()) {
        folders.push_back(home + "/.local/share/fonts");
        folders.push_back(home + "/.fonts");
    }
    for (const char* system : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF",
                               "/usr/share/fonts/truetype", "/usr/local/share/fonts", "/usr/share/fonts"})
        folders.emplace_back(system);
    return folders;
}

std::string FontFinder::InFolders(const std::vector<std::string>& folders, const std::string& fileName) {
    for (const std::string& folder : folders) {
        // Tests one fixed path per folder and lists no directory, which keeps this step quick.
        // Empty when no folder has the file.
        const std::string direct = folder + "/" + fileName;
        if (Readable(direct)) return direct;
    }
    return {};
}

std::string FontFinder::FromFolders(const std::vector<std::string>& folders, const std::string& fileName) {
    namespace fs = std::filesystem;
    // A direct hit in any folder wins over a nested one, even in an earlier folder.
    if (std::string direct = InFolders(folders, fileName); !direct.empty()) return direct;
    // One level down as well: distributions file fonts under a folder per family.
    for (const std::string& folder : folders) {
        std::error_code error;
        // A folder that cannot be opened sets the error and is passed over. In /usr/share/fonts, a
        // subfolder dejavu is tried as dejavu/DejaVuSans.ttf, but nothing deeper is. Directory
        // order is unspecified, so among several nested copies in one folder the choice is not
        // fixed.
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            if (!it->is_directory(error)) continue;
            const std::string nested = (it->path() / fileName).string();
            if (Readable(nested)) return nested;
        }
    }
    return {};
}

#ifdef SOPA_HAVE_FONTCONFIG
namespace {
// The library is loaded only when the usual folders lack the fonts, so that a start that finds
// them does not load it (nor its symbols) at all.
struct Fontconfig {
    // decltype takes the exact signature from the header without creating a link dependency. The
    // leading :: names the library's function rather than the member of the same name.
    decltype(&::FcInitLoadConfigAndFonts) FcInitLoadConfigAndFonts = nullptr;
    decltype(&::FcNameParse) FcNameParse = nullptr;
    decltype(&::FcConfigSubstitute) FcConfigSubstitute = nullptr;
    decltype(&::FcDefaultSubstitute) FcDefaultSubstitute = nullptr;
    decltype(&::FcFontMatch) FcFontMatch = nullptr;
    decltype(&::FcPatternGetInteger) FcPatternGetInteger = nullptr;
    decltype(&::FcPatternGetString) FcPatternGetString = nullptr;
    decltype(&::FcPatternDestroy) FcPatternDestroy = nullptr;
    decltype(&::FcConfigDestroy) FcConfigDestroy = nullptr;

    // Loaded and kept; none when the library or one of its functions is missing.
    static const Fontconfig* Load() {
        // A function-local static runs this once, even with several threads, and a failure is
        // remembered too: later calls return null without trying again.
        static const Fontconfig* loaded = []() -> const Fontconfig* {
            // The handle is not closed, because the function pointers stay in use until the
            // program ends.
            void* library = dlopen("libfontconfig.so.1", RTLD_LAZY | RTLD_LOCAL);
            if (!library) return nullptr;
            static Fontconfig fc;
            bool all = true;
            auto find = [&](auto& function, const char* name) {
                // decltype of a reference parameter is itself a reference, which has to be removed
                // before the cast.
                function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
                all = all && function;
            };
            find(fc.FcInitLoadConfigAndFonts, "FcInitLoadConfigAndFonts");
            find(fc.FcNameParse, "FcNameParse");
            find(fc.FcConfigSubstitute, "FcConfigSubstitute");
            find(fc.FcDefaultSubstitute, "FcDefaultSubstitute");
            find(fc.FcFontMatch, "FcFontMatch");
            find(fc.FcPatternGetInteger, "FcPatternGetInteger");
            find(fc.FcPatternGetString, "FcPatternGetString");
            find(fc.FcPatternDestroy, "FcPatternDestroy");
            find(fc.FcConfigDestroy, "FcConfigDestroy");
            // All or nothing, so callers need only test the returned pointer and not each
            // function.
            return all ? &fc : nullptr;
        }();
        return loaded;
    }
};
}  // namespace
#endif

FontFiles FontFinder::FromFontconfig() {
    // Without fontconfig at build time both names stay empty, and Find goes on to the folder scan.
    FontFiles files;
#ifdef SOPA_HAVE_FONTCONFIG
    const Fontconfig* fc = Fontconfig::Load();
    if (!fc) return files;
    // Loading the configuration reads every font cache: done once for both weights.
    FcConfig* config = fc->FcInitLoadConfigAndFonts();
    if (!config) return files;
    auto match = [config, fc](bool bold) {
        std::string found;
        // Fontconfig's pattern syntax: "DejaVu Sans" or "DejaVu Sans:bold".
        const std::string query = std::string(kFamily) + (bold ? ":bold" : "");
        if (FcPattern* pattern = fc->FcNameParse(reinterpret_cast<const FcChar8*>(query.c_str()))) {
            // Fontconfig requires this substitution and the defaults to be applied to a pattern
            // before it is matched.
            fc->FcConfigSubstitute(config, pattern, FcMatchPattern);
            fc->FcDefaultSubstitute(pattern);
            FcResult result = FcResultNoMatch;
            if (FcPattern* best = fc->FcFontMatch(config, pattern, &result)) {
                FcChar8* family = nullptr;
                FcChar8* file = nullptr;
                // Kept when the match reports no weight, so a request for bold is then refused
                // rather than given a regular file.
                int weight = FC_WEIGHT_REGULAR;
                fc->FcPatternGetInteger(best, FC_WEIGHT, 0, &weight);
                // Only the family we asked for: a substitute may lack letters we need.
                if (fc->FcPatternGetString(best, FC_FAMILY, 0, &family) == FcResultMatch &&
                    std::string(reinterpret_cast<char*>(family)) == kFamily && (!bold || weight >= FC_WEIGHT_BOLD) &&
                    fc->FcPatternGetString(best, FC_FILE, 0, &file) == FcResultMatch)
                    found = reinterpret_cast<char*>(file);
                // The family and file strings belong to this pattern, so the path is copied into
                // `found` before it is destroyed.
                fc->FcPatternDestroy(best);
            }
            fc->FcPatternDestroy(pattern);
        }
        // Fontconfig may answer from its caches, so the file itself is checked again.
        return Readable(found) ? found : std::string();
    };
    files.regular = match(false);
    files.bold = match(true);
    // Released only after both matches, since the lambda uses it each time.
    fc->FcConfigDestroy(config);
#endif
    return files;
}

FontFiles FontFinder::Find(const std::string& overrideFile, const std::string& assetsDir) {
    if (!overrideFile.empty()) {
        // An override stands alone: the bold name stays empty, and no matching bold file is looked
        // for.
        if (Readable(overrideFile)) return {overrideFile, {}};
        // An unreadable override is not fatal, and the search goes on as if none had been given.
        Log::Warning("Cannot read the font " + overrideFile + "; looking for " + kFamily);
    }
    const auto folders = Folders(assetsDir);
    // Both files where the family is usually installed: found without loading fontconfig,
    // whose configuration and caches take longer to read than the rest of the start.
    FontFiles files{InFolders(folders, kRegularFile), InFolders(folders, kBoldFile)};
    // One file of the two is not enough to stop here, because fontconfig may know where the other
    // is.
    if (!files.regular.empty() && !files.bold.empty()) return files;
    // Replaces a single file found above. It is not lost: if fontconfig has no answer for that
    // weight, FromFolders tries the same direct paths again.
    files = FromFontconfig();
    if (files.regular.empty()) files.regular = FromFolders(folders, kRegularFile);
    if (files.bold.empty()) files.bold = FromFolders(folders, kBoldFile);
    // Bold stands in for a missing regular, but not the other way round, so callers must expect a
    // regular file with an empty bold name.
    if (files.regular.empty()) files.regular = files.bold;
    if (files.regular.empty())
        Log::Error(std::string("No font found: install ") + kFamily +
                   " (Debian package fonts-dejavu-core) or pass --font FILE");
    return files;
}

}  // namespace engine
