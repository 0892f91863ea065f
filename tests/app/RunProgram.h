#pragma once

// Runs the real program headless (seed 7, the source tree's assets) on a script, for the
// tests that read what a player of the runner would read.
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace apptest {

// Standard output line by line; `tag` names the run's scratch folder.
inline std::vector<std::string> RunHeadlessProgram(const std::string& tag, const std::string& options,
                                                   const std::string& script) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("sopa-" + tag + "-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path input = dir / "script.txt";
    std::ofstream(input) << script;
    const std::string command = std::string("'") + SOPA_BINARY + "' --headless --seed 7 --assets '" +
                                SOPA_SOURCE_ASSETS_DIR + "' " + options + " --script '" + input.string() +
                                "' 2>/dev/null";
    std::vector<std::string> lines;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return lines;
    std::array<char, 4096> buffer{};
    std::string out;
    while (fgets(buffer.data(), buffer.size(), pipe.get())) out += buffer.data();
    std::istringstream stream(out);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

}  // namespace apptest
