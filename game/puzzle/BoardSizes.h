#pragma once

#include <array>
#include <cstddef>

// The board sizes of the puzzle and everything that depends on the size: the side, the line
// geometry, the pace of the letters appearing and the word list's font. The scene set-up, the
// placement and the line controller all read this one table.
namespace puzzle {

struct BoardSize {
    const char* name;    // "6x6": also in the names of the per-size objects
    int side;            // letters a row and a column
    float lineBase;      // a line's thickness, and its length over one letter, in line units
    float lineExtra;     // the length each further letter adds to a line, in line units
    float spawnSeconds;  // game time between two letters appearing (and a third of the
                         // time between two entries of the word list)
    int cellsPerFrame;   // 0: a wait of spawnSeconds after every letter; else this many
                         // letters appear a frame
    float wordFontSize;  // the font of the word list's entries
};

inline constexpr std::array<BoardSize, 4> kBoardSizes{{
    {"6x6", 6, 100, 108, 0.02f, 0, 52},
    {"9x9", 9, 80, 72, 0.015f, 0, 46},
    {"12x12", 12, 60, 54, 0.01f, 2, 40},
    {"15x15", 15, 40, 44, 0.005f, 3, 36},
}};
inline constexpr std::size_t kBoardSizeCount = kBoardSizes.size();
// The size a level value falls back to when it is outside the table.
inline constexpr int kDefaultBoardSize = 1;

// One value per board size, in the table's order.
template <class T>
using PerBoardSize = std::array<T, kBoardSizeCount>;

// The index into the table of a level value; kDefaultBoardSize for any value outside it.
constexpr std::size_t BoardSizeIndex(int level) {
    return level >= 0 && static_cast<std::size_t>(level) < kBoardSizeCount
               ? static_cast<std::size_t>(level)
               : static_cast<std::size_t>(kDefaultBoardSize);
}
constexpr const BoardSize& BoardSizeOf(int level) { return kBoardSizes[BoardSizeIndex(level)]; }

}  // namespace puzzle
