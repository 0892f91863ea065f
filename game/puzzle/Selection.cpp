/*
 * Turns a drag between two cells into the list of cells it selects. Names become positions, two
 * positions become a step of -1, 0 or 1 on each axis, and the run of cells is walked with that
 * step. It is integer arithmetic without stored state; bad input gives an empty optional or a (0,
 * 0) step.
 */
#include "game/puzzle/Selection.h"

#include <charconv>
#include <cstdlib>

namespace puzzle {

namespace {
int Sign(int v) { return (v > 0) - (v < 0); }

// from_chars would accept a leading minus, so the digits are checked first. A number too large for
// int comes back as an error and gives none.
std::optional<int> ParseDecimal(std::string_view text) {
    if (text.empty()) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}
}  // namespace

std::optional<CellPos> ParseCellName(std::string_view name) {
    const std::size_t dash = name.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    const auto x = ParseDecimal(name.substr(0, dash));
    const auto y = ParseDecimal(name.substr(dash + 1));
    if (!x || !y) return std::nullopt;
    return CellPos{*x, *y};
}

DirectionStep GetDirection(int xStart, int yStart, int xEnd, int yEnd) {
    const int directionX = Sign(xEnd - xStart);
    if (yEnd == yStart) return {directionX, 0};
    const int directionY = Sign(yEnd - yStart);
    if (directionX == 0) return {0, directionY};
    // Only equal distances make a diagonal: (1, 1) to (4, 3) is 3 by 2 and gives (0, 0).
    if (std::abs(xEnd - xStart) == std::abs(yEnd - yStart)) return {directionX, directionY};
    return {0, 0};
}

std::vector<CellPos> SelectionCells(CellPos start, CellPos end, int side) {
    const DirectionStep step = GetDirection(start.x, start.y, end.x, end.y);
    std::vector<CellPos> cells;
    CellPos at = start;
    // The bounds are tested before each push, so a start outside the board gives an empty list.
    while (at.x >= 0 && at.y >= 0 && at.x < side && at.y < side) {
        cells.push_back(at);
        if (step == DirectionStep{0, 0} || at == end) break;
        at = {at.x + step.directionX, at.y + step.directionY};
    }
    return cells;
}

bool IsInLine(CellPos origin, CellPos cell) {
    return cell.x == origin.x || cell.y == origin.y || std::abs(origin.x - cell.x) == std::abs(origin.y - cell.y);
}

}  // namespace puzzle
