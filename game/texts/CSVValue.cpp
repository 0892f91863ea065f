/*
 * Keeps the cells in a vector for their order and a map from name to index for lookup. Cells are
 * never removed, so a stored index stays right.
 */
#include "game/texts/CSVValue.h"

void CSVRow::Set(const std::string& column, CSVValue value) {
    const auto [at, added] = positions_.emplace(column, cells_.size());
    if (added) cells_.emplace_back(column, std::move(value));
    else cells_[at->second].second = std::move(value);
}

// The pointer may dangle once Set adds another column, because the vector can move its cells.
const CSVValue* CSVRow::Find(const std::string& column) const {
    const auto at = positions_.find(column);
    return at == positions_.end() ? nullptr : &cells_[at->second].second;
}

std::vector<std::string> CSVRow::Columns() const {
    std::vector<std::string> names;
    names.reserve(cells_.size());
    for (const auto& [name, cell] : cells_) names.push_back(name);
    return names;
}
