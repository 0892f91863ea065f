/*
 * Writes timing marks to stderr, gated by one cached flag.
 */
#include "engine/services/StartTrace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace engine {

void StartTrace::Mark(const char* name) {
    // Read once, at the first call; later changes to the environment have no effect.
    static const bool on = std::getenv("SOPA_START_TRACE") != nullptr;
    if (!on) return;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::fprintf(stderr, "start-trace %.3f %s\n", std::chrono::duration<double, std::milli>(now).count(), name);
}

}  // namespace engine
