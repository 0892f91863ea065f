#pragma once

#include <utility>
#include <vector>

#include "engine/services/Random.h"

namespace puzzle {

// Builds a new order by insertion: each element, in input order, goes in front of the
// element at a position drawn from 0 to count - 1 of the list built so far (0 while it is
// empty). A new element is never appended, so the first input element always ends up last
// and the others come before it in uniformly random order.
template <class T>
std::vector<T> InsertionShuffle(std::vector<T> input, engine::Random& rng) {
    std::vector<T> order;
    order.reserve(input.size());
    for (T& element : input) {
        const int position = rng.Range(0, static_cast<int>(order.size()));
        order.insert(order.begin() + position, std::move(element));
    }
    return order;
}

}  // namespace puzzle
