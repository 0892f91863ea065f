#pragma once

#include <optional>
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

// A word's first and last letters on a board: row and column of each.
struct RunnerSpan {
    int fromRow = 0, fromColumn = 0, toRow = 0, toColumn = 0;
};

// Where `word` stands on the board, in whichever of the eight directions it reads.
inline std::optional<RunnerSpan> FindOnBoard(const RunnerBoard& board, const std::string& word) {
    const int n = static_cast<int>(board.letters.size());
    const int length = static_cast<int>(word.size());
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy) {
                    if (dx == 0 && dy == 0) continue;
                    bool reads = true;
                    for (int k = 0; k < length && reads; ++k) {
                        const int i = x + k * dx, j = y + k * dy;
                        reads = i >= 0 && j >= 0 && i < n && j < n &&
                                board.letters[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] ==
                                    word.substr(static_cast<std::size_t>(k), 1);
                    }
                    if (reads) return RunnerSpan{x, y, x + (length - 1) * dx, y + (length - 1) * dy};
                }
    return std::nullopt;
}

}  // namespace runnertest
