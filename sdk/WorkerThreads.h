#pragma once

#include <functional>
#include <thread>
#include <utility>

namespace sdk {

// Whether the stand-ins may start threads of their own. The page's WebAssembly is built
// without threads: there a stand-in's worker job runs at once on the caller's thread (the
// main thread) instead, and its results still reach the game through the main-thread queue.
#ifdef SOPA_WEB
inline constexpr bool kWorkerThreads = false;
#else
inline constexpr bool kWorkerThreads = true;
#endif

// Starts `job` on a new thread, which the caller owns and joins; without worker threads,
// runs `job` before returning and gives back a thread that is not joinable.
inline std::thread StartWorker(std::function<void()> job) {
    if constexpr (kWorkerThreads) {
        return std::thread(std::move(job));
    } else {
        job();
        return {};
    }
}

}  // namespace sdk
