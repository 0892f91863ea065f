#pragma once

#include <functional>

namespace sdk::admob {

// The SDK's main-thread executor: accepts a job from any thread and runs it on the main
// thread at the next frame, in posting order.
class MainThreadExecutor {
public:
    static void Post(std::function<void()> job);
};

}  // namespace sdk::admob
