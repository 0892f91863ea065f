#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// The newest entries of a list that would otherwise grow for the whole run (events, records,
// journal lines kept for a reader that may never come): past `capacity` the oldest entry is
// dropped, and the list counts what it dropped so the reader can say so.
template <typename T>
class RecentList {
public:
    // Far more than a runner script reads between two of its reads, and small enough that a
    // run nobody reads (the desktop, the page, a long script) stays flat.
    static constexpr std::size_t kDefaultCapacity = 1024;

    RecentList() = default;
    explicit RecentList(std::size_t capacity) : capacity_(capacity < 1 ? 1 : capacity) {}

    void Push(T entry) {
        if (entries_.size() == capacity_) {
            entries_.pop_front();
            ++dropped_;
        }
        entries_.push_back(std::move(entry));
        ++total_;
    }

    // Every kept entry, oldest first, leaving the list empty; `dropped` (when given) gets
    // how many entries were dropped unread since the last Take.
    std::vector<T> Take(std::size_t* dropped = nullptr) {
        if (dropped) *dropped = std::exchange(dropped_, 0);
        std::vector<T> out(std::make_move_iterator(entries_.begin()), std::make_move_iterator(entries_.end()));
        entries_.clear();
        return out;
    }

    // The kept entries pushed at or after position `mark` of the whole run (a reader keeps
    // Total() as its mark), and in `missed` how many of those were dropped before it read them.
    std::vector<T> Since(std::size_t mark, std::size_t& missed) const {
        const std::size_t first = total_ - entries_.size();  // position of the oldest kept entry
        missed = mark < first ? first - mark : 0;
        const std::size_t from = mark < first ? 0 : mark - first;
        return std::vector<T>(entries_.begin() + static_cast<std::ptrdiff_t>(std::min(from, entries_.size())),
                              entries_.end());
    }

    // Entries pushed over the whole run, kept or not.
    std::size_t Total() const { return total_; }
    std::size_t Size() const { return entries_.size(); }
    std::size_t Capacity() const { return capacity_; }
    void Clear() {
        entries_.clear();
        dropped_ = 0;
    }
    typename std::deque<T>::const_iterator begin() const { return entries_.begin(); }
    typename std::deque<T>::const_iterator end() const { return entries_.end(); }

    // The line a reader prints for `dropped` entries it never saw ("what" names them).
    static std::string DroppedLine(std::size_t dropped, const std::string& what) {
        return "(" + std::to_string(dropped) + " older " + what + " dropped unread)";
    }

private:
    std::deque<T> entries_;
    std::size_t capacity_ = kDefaultCapacity;
    std::size_t dropped_ = 0;  // since the last Take
    std::size_t total_ = 0;
};

}  // namespace engine
