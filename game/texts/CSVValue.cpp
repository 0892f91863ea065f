#include "game/texts/CSVValue.h"

void CSVRow::Set(const std::string& column, CSVValue value) {
    for (auto& [name, cell] : cells_)
        if (name == column) {
            cell = std::move(value);
            return;
        }
    cells_.emplace_back(column, std::move(value));
}

const CSVValue* CSVRow::Find(const std::string& column) const {
    for (const auto& [name, cell] : cells_)
        if (name == column) return &cell;
    return nullptr;
}

std::vector<std::string> CSVRow::Columns() const {
    std::vector<std::string> names;
    names.reserve(cells_.size());
    for (const auto& [name, cell] : cells_) names.push_back(name);
    return names;
}
