#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

// One command line of the headless runner, split into words. A word in double quotes may hold
// spaces (\" and \\ inside the quotes stand for a quote and a backslash).
class CommandLine {
public:
    // None when a quote is left open.
    static std::optional<CommandLine> Parse(const std::string& line);

    std::size_t Size() const { return words_.size(); }
    const std::string& operator[](std::size_t i) const { return words_[i]; }
    // The text of the line from word i on, exactly as written (for values with spaces).
    std::string RestFrom(std::size_t i) const;
    bool Int(std::size_t i, int& out) const;
    bool Number(std::size_t i, double& out) const;

private:
    std::string line_;
    std::vector<std::string> words_;
    std::vector<std::size_t> starts_;
};

}  // namespace app
