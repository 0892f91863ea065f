#pragma once

#include <functional>
#include <string>

#include "engine/core/ClassWide.h"

// Stand-in for the analytics service's start-up: the dependency check.
namespace sdk::firebase {

// "Available", or the name of a failure status.
struct DependencyStatus {
    std::string name = "Available";
    bool IsAvailable() const { return name == "Available"; }
};

class FirebaseApp final {
public:
    // Scripted result of the check (a new app starts with the default).
    static inline engine::ClassWide<DependencyStatus> scriptedStatus{};
    static constexpr double kCheckSeconds = 0.1;

    // Checks the dependencies and completes `onCompleted` on the stand-in worker thread
    // kCheckSeconds of game time later. Without an installed timeline it never completes.
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onCompleted);
};

}  // namespace sdk::firebase
