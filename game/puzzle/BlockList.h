#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/Random.h"
#include "game/puzzle/CellLine.h"
#include "game/puzzle/LetterGrid.h"

// Keeping rude words off the board: a language's block list, and the screen that runs over
// a board once its empty cells are filled. Only the filler letters are ever drawn again; the
// placed words and their cells stay as they are.
namespace puzzle {

// The shortest entry a block list may hold.
inline constexpr std::size_t kShortestBlockedWord = 3;
// Rounds of redrawing one board may take before it is played as it stands.
inline constexpr int kMostRedraws = 50;

// The words of one block list, as a tree of their letters, so that a walk along the board
// stops as soon as no entry begins with what it has read.
class BlockList {
public:
    // Reads a list: UTF-8, one word a line, written as the board shows them; blank lines are
    // skipped. A list that is not valid UTF-8, or that has a line shorter than
    // kShortestBlockedWord letters or with a space inside, is damaged: none, and `error` says
    // which line.
    static std::optional<BlockList> Read(std::string_view text, std::string& error);

    void Add(const std::u32string& word);
    bool Holds(const std::u32string& word) const;
    std::size_t Size() const { return words_.size(); }
    // The entries, in the order they were added.
    const std::vector<std::u32string>& Words() const { return words_; }

    // Walking the tree: the node after `letter` from `node` (the root is 0), or -1.
    int Next(int node, char32_t letter) const;
    bool EndsWord(int node) const { return nodes_[static_cast<std::size_t>(node)].end; }

private:
    struct Node {
        std::vector<std::pair<char32_t, int>> next;  // sorted by letter
        bool end = false;
    };
    std::vector<Node> nodes_{Node{}};
    std::vector<std::u32string> words_;
};

// A run of cells that spells a word of the block list.
struct BlockedRun {
    std::u32string word;
    CellLine cells;
};

// Every run of cells, in any of the eight directions, that spells a word of `list` and holds
// at least one cell marked in `filler` (side x side, row by row), in grid order of its first
// cell and then in the order of the directions.
std::vector<BlockedRun> FindBlockedWords(const LetterGrid& grid, const std::vector<bool>& filler,
                                         const BlockList& list);

// What screening a board did.
struct ScreenOutcome {
    int redraws = 0;                   // rounds in which filler cells were drawn again
    std::vector<std::u32string> left;  // the blocked words still on the board (after kMostRedraws)
};

// Runs after the empty cells are filled (`filled` are those cells): while a run that holds a
// filler cell spells a word of `list`, draws every filler cell of each such run again from
// `alphabet`, at most kMostRedraws rounds. A board without a hit draws nothing.
ScreenOutcome ScreenFillerLetters(LetterGrid& grid, const std::vector<CellPos>& filled, const BlockList& list,
                                  const std::u32string& alphabet, engine::Random& rng);

}  // namespace puzzle
