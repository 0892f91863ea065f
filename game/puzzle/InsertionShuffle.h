#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/services/Random.h"

namespace puzzle {

// Builds a new order by insertion: each element, in input order, goes in front of the
// element at a position drawn from 0 to count - 1 of the list built so far (0 while it is
// empty). A new element is never appended, so the first input element always ends up last
// and the others come before it in uniformly random order.
//
// The positions are drawn first, in input order, and then placed from the last insertion
// back to the first: an element's final place is the p-th place still free. A tree of free
// counts finds it in log time, so the result is that of inserting one by one without the
// quadratic cost of moving the elements along.
template <class T>
std::vector<T> InsertionShuffle(std::vector<T> input, engine::Random& rng) {
    const std::size_t n = input.size();
    std::vector<int> positions(n);
    for (std::size_t i = 0; i < n; ++i) positions[i] = rng.Range(0, static_cast<int>(i));

    // A Fenwick tree over the n places, each free (1) at the start.
    std::vector<int> tree(n + 1, 0);
    for (std::size_t i = 1; i <= n; ++i) {
        tree[i] += 1;
        const std::size_t parent = i + (i & (~i + 1));
        if (parent <= n) tree[parent] += tree[i];
    }
    std::size_t top = 1;
    while (top * 2 <= n) top *= 2;

    std::vector<std::size_t> place(n);
    for (std::size_t i = n; i-- > 0;) {
        // The place with exactly positions[i] free places before it.
        std::size_t at = 0;
        int remaining = positions[i];
        for (std::size_t step = top; step > 0; step /= 2) {
            if (at + step <= n && tree[at + step] <= remaining) {
                at += step;
                remaining -= tree[at];
            }
        }
        place[i] = at;  // 0-based: the (at + 1)-th place of the tree
        for (std::size_t k = at + 1; k <= n; k += k & (~k + 1)) tree[k] -= 1;
    }

    std::vector<T> order(n);
    for (std::size_t i = 0; i < n; ++i) order[place[i]] = std::move(input[i]);
    return order;
}

}  // namespace puzzle
