/*
 * Collects reset callbacks in one list and runs them in registration order.
 */
#include "engine/core/ClassWide.h"

#include <vector>

namespace engine {

namespace {
std::vector<std::function<void()>>& Resets() {
    // Built on first use, so static constructors can register before main.
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

void ClassWideRegistry::Add(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void ClassWideRegistry::ResetAll() {
    for (auto& reset : Resets()) reset();
}

}  // namespace engine
