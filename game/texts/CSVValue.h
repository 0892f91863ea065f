#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

// One cell of a CSV row: what the reader made of it (an integer, a float or the string
// itself) and the text it was made from, after the quotes and backslashes were removed.
struct CSVValue {
    std::variant<std::int32_t, float, std::string> value;
    std::string text;

    bool IsInt() const { return std::holds_alternative<std::int32_t>(value); }
    bool IsFloat() const { return std::holds_alternative<float>(value); }
    bool IsString() const { return std::holds_alternative<std::string>(value); }
    bool IsNumber() const { return !IsString(); }
};

// A row of named cells that keeps its entries in insertion order (the header's column order).
class CSVRow {
public:
    // Sets the cell of `column`; a column set twice keeps its first position and the later value.
    void Set(const std::string& column, CSVValue value);
    const CSVValue* Find(const std::string& column) const;
    bool Has(const std::string& column) const { return Find(column) != nullptr; }

    std::size_t Size() const { return cells_.size(); }
    const std::vector<std::pair<std::string, CSVValue>>& Cells() const { return cells_; }
    // The column names in order.
    std::vector<std::string> Columns() const;

private:
    std::vector<std::pair<std::string, CSVValue>> cells_;
    std::unordered_map<std::string, std::size_t> positions_;  // column name -> index in cells_
};
