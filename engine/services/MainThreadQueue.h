#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Jobs posted from any thread, run on the main thread at the next frame in posting order.
class MainThreadQueue {
public:
    void Post(std::function<void()> job);
    // Runs the jobs posted before this call; jobs they post wait for the next frame.
    void RunPending();
    std::size_t PendingCount() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> jobs_;
};

}  // namespace engine
