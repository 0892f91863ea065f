#pragma once

#include <cstddef>
#include <iterator>

#include "game/puzzle/LetterGrid.h"

namespace puzzle {

// The cells of a word on the board: `length` cells from `start`, each one step of
// (stepX, stepY) from the one before, in reading order. A word lies on a straight line, so
// its cells are a small value instead of a list: placing a word allocates nothing for them.
class CellLine {
public:
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using iterator_concept = std::forward_iterator_tag;
        using value_type = CellPos;
        using difference_type = std::ptrdiff_t;
        using reference = CellPos;

        Iterator() = default;
        Iterator(CellPos cell, int stepX, int stepY, int index)
            : cell_(cell), stepX_(stepX), stepY_(stepY), index_(index) {}

        CellPos operator*() const { return cell_; }
        Iterator& operator++() {
            cell_.x += stepX_;
            cell_.y += stepY_;
            ++index_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.index_ == b.index_; }

    private:
        CellPos cell_;
        int stepX_ = 0;
        int stepY_ = 0;
        int index_ = 0;
    };

    CellLine() = default;
    CellLine(CellPos start, int stepX, int stepY, int length)
        : start_(start), stepX_(stepX), stepY_(stepY), length_(length < 0 ? 0 : length) {}

    std::size_t size() const { return static_cast<std::size_t>(length_); }
    bool empty() const { return length_ == 0; }
    // The k-th cell from the start; k is below size().
    CellPos operator[](std::size_t k) const {
        const int i = static_cast<int>(k);
        return {start_.x + i * stepX_, start_.y + i * stepY_};
    }
    CellPos front() const { return start_; }
    CellPos back() const { return (*this)[size() - 1]; }
    Iterator begin() const { return {start_, stepX_, stepY_, 0}; }
    Iterator end() const { return {start_, stepX_, stepY_, length_}; }

private:
    CellPos start_;
    int stepX_ = 0;
    int stepY_ = 0;
    int length_ = 0;
};

}  // namespace puzzle
