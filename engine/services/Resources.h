#pragma once

#include <optional>
#include <string>

namespace engine {

// Packaged resources by name, read from the assets folder. A name may carry folders
// ("words/EN"); the file is the name itself or the name with .txt, .csv or .json.
class Resources {
public:
    explicit Resources(std::string assetsDir) : dir_(std::move(assetsDir)) {}
    std::optional<std::string> LoadText(const std::string& name) const;
    const std::string& Dir() const { return dir_; }

    // The assets folder to use: `overrideDir` when given, else an "assets" folder next to
    // the executable or above it, else the source tree's.
    static std::string Find(const std::string& overrideDir, const std::string& executablePath);

private:
    std::string dir_;
};

}  // namespace engine
