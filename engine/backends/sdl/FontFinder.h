#pragma once

#include <string>
#include <vector>

namespace engine {

// The font files to draw with: regular and bold (empty when none was found).
struct FontFiles {
    std::string regular;
    std::string bold;  // the regular file drawn in a synthesised bold when empty
};

// Finds one font family that covers Latin with its accented letters and Cyrillic: the file
// given on the command line, else both weights of DejaVu Sans straight in one of the usual
// font folders or the assets folder, else through fontconfig (when built with it), else one
// level down in those folders. Never runs a program.
class FontFinder {
public:
    // `assetsDir` may hold a "fonts" folder with the family's files.
    static FontFiles Find(const std::string& overrideFile, const std::string& assetsDir);

    // The folders searched, most specific first.
    static std::vector<std::string> Folders(const std::string& assetsDir);
    // Both weights of the family as fontconfig knows them (empty where it does not, or
    // without fontconfig); its library is loaded at the first call.
    static FontFiles FromFontconfig();

private:
    // The file straight in the first folder that has it.
    static std::string InFolders(const std::vector<std::string>& folders, const std::string& fileName);
    // The same, or one level down.
    static std::string FromFolders(const std::vector<std::string>& folders, const std::string& fileName);
};

}  // namespace engine
