// The drag selection's rules: cell names, snapping, the selected run, cells in line.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/puzzle/Selection.h"

namespace {

using puzzle::CellPos;
using puzzle::DirectionStep;

TEST(SelectionTest, CellNamesParseOnlyAsTwoDecimalNumbers) {
    // A sign, a space, a third number or another separator rejects the whole name. So does a
    // number too large for a 32-bit int, as in the last case.
    const std::vector<std::pair<std::string, std::optional<CellPos>>> cases{
        {"0-0", CellPos{0, 0}},
        {"3-11", CellPos{3, 11}},
        {"14-14", CellPos{14, 14}},
        {"", std::nullopt},
        {"3", std::nullopt},
        {"3-", std::nullopt},
        {"-3", std::nullopt},
        {"a-b", std::nullopt},
        {"1-2-3", std::nullopt},
        {"-1-2", std::nullopt},
        {"1_2", std::nullopt},
        {" 1-2", std::nullopt},
        {"99999999999-1", std::nullopt},
    };
    // The quotes in the message make an empty name or a leading space visible.
    for (const auto& [name, expected] : cases) EXPECT_EQ(puzzle::ParseCellName(name), expected) << '"' << name << '"';
}

TEST(SelectionTest, SnapsToRowsColumnsAndExactDiagonals) {
    struct Case {
        int xEnd, yEnd;
        // The change per cell, each part -1, 0 or 1, however far away the end is.
        DirectionStep step;
    };
    // From (4, 4): the eight directions, the start itself, and ends off every line.
    const Case cases[] = {
        {4, 1, {0, -1}}, {1, 1, {-1, -1}}, {1, 4, {-1, 0}}, {2, 6, {-1, 1}}, {4, 8, {0, 1}}, {7, 7, {1, 1}},
        {6, 4, {1, 0}},  {5, 3, {1, -1}},  {4, 4, {0, 0}},  {5, 6, {0, 0}},  {1, 2, {0, 0}}, {8, 5, {0, 0}},
    };
    // From (4, 4) to (2, 6) the differences are -2 and 2, equal in size, so the step is (-1, 1).
    // To (5, 6) they are 1 and 2, on no line, so it is (0, 0).
    for (const Case& c : cases)
        EXPECT_EQ(puzzle::GetDirection(4, 4, c.xEnd, c.yEnd), c.step) << c.xEnd << "-" << c.yEnd;
}

TEST(SelectionTest, TheSelectionRunsToTheEndOrShrinksToTheStart) {
    using Cells = std::vector<CellPos>;
    // Both ends are included, and the cells come in drag order, also when the drag runs backwards
    // as in the next check.
    EXPECT_EQ(puzzle::SelectionCells({0, 0}, {0, 3}, 6), (Cells{{0, 0}, {0, 1}, {0, 2}, {0, 3}}));
    EXPECT_EQ(puzzle::SelectionCells({3, 3}, {0, 0}, 6), (Cells{{3, 3}, {2, 2}, {1, 1}, {0, 0}}));
    EXPECT_EQ(puzzle::SelectionCells({5, 0}, {3, 2}, 6), (Cells{{5, 0}, {4, 1}, {3, 2}}));
    EXPECT_EQ(puzzle::SelectionCells({2, 2}, {2, 2}, 6), (Cells{{2, 2}}));
    // The end lies on no line from the start, so only the start stays selected.
    EXPECT_EQ(puzzle::SelectionCells({0, 0}, {1, 2}, 6), (Cells{{0, 0}}));
    // An end beyond the board (a name that is no cell of it) stops at the edge.
    EXPECT_EQ(puzzle::SelectionCells({0, 4}, {0, 40}, 6), (Cells{{0, 4}, {0, 5}}));
}

TEST(SelectionTest, CellsInLineShareARowAColumnOrADiagonal) {
    // (5, 0) is 3 and -3 away, a diagonal; (3, 5) is 1 and 2 away, on no line. A cell is in line
    // with itself.
    const CellPos origin{2, 3};
    EXPECT_TRUE(puzzle::IsInLine(origin, {2, 3}));
    EXPECT_TRUE(puzzle::IsInLine(origin, {2, 0}));
    EXPECT_TRUE(puzzle::IsInLine(origin, {8, 3}));
    EXPECT_TRUE(puzzle::IsInLine(origin, {0, 1}));
    EXPECT_TRUE(puzzle::IsInLine(origin, {5, 0}));
    EXPECT_FALSE(puzzle::IsInLine(origin, {3, 5}));
    EXPECT_FALSE(puzzle::IsInLine(origin, {0, 0}));
}

}  // namespace
