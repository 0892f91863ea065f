#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace runnertest {

// A board and its words as the runner's `board` and `words` print them: as many rows of
// letters as the first row has letters, then one word a line.
struct RunnerBoard {
    std::vector<std::vector<std::string>> letters;
    std::vector<std::string> words;
};

// Reads the rows and words from `lines`, leaving out log lines ("[info] ..." and the like).
inline RunnerBoard ReadRunnerBoard(const std::vector<std::string>& lines) {
    RunnerBoard board;
    std::vector<std::string> plain;
    for (const std::string& line : lines)
        if (line.rfind("[", 0) != 0) plain.push_back(line);
    if (plain.empty()) return board;
    std::istringstream first(plain[0]);
    std::size_t side = 0;
    for (std::string letter; first >> letter;) ++side;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        if (i < side) {
            std::istringstream row(plain[i]);
            auto& cells = board.letters.emplace_back();
            for (std::string letter; row >> letter;) cells.push_back(letter);
        } else {
            board.words.push_back(plain[i]);
        }
    }
    return board;
}

}  // namespace runnertest
