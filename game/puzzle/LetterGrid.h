#pragma once

#include <string>

namespace puzzle {

// A cell of the board: x is the row from the top, y the column from the left.
struct CellPos {
    int x = 0;
    int y = 0;
    friend bool operator==(CellPos, CellPos) = default;
};

// The letter of an empty cell while a board is being built.
inline constexpr char32_t kEmptyCell = U'-';

// The letters of an n x n board, one code point per cell.
class LetterGrid {
public:
    explicit LetterGrid(int side = 0)
        : side_(side < 0 ? 0 : side), cells_(static_cast<std::size_t>(side_ * side_), kEmptyCell) {}

    int Side() const { return side_; }
    char32_t At(int x, int y) const { return cells_[Index(x, y)]; }
    void Set(int x, int y, char32_t letter) { cells_[Index(x, y)] = letter; }
    // Every cell back to empty.
    void Clear() { cells_.assign(cells_.size(), kEmptyCell); }

private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(x * side_ + y); }

    int side_;
    std::u32string cells_;
};

}  // namespace puzzle
