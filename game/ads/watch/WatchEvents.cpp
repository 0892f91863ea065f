/*
 * Passes named text values to the analytics manager and rounds memory sizes with integer
 * arithmetic.
 */
#include "game/ads/watch/WatchEvents.h"

#include "game/firebase/FirebaseManager.h"

namespace Vantorel {

bool SendWatchEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& parameters) {
    FirebaseManager* analytics = FirebaseManager::Instance.Get().Get();
    if (!analytics) return false;
    std::vector<sdk::firebase::Parameter> sdkParameters;
    for (const auto& [parameter, value] : parameters) sdkParameters.push_back({parameter, value});
    analytics->LogEvent(name, sdkParameters);
    // True means handed over, not sent: the manager's LogEvent drops the event while Firebase is
    // not ready.
    return true;
}

long long MemoryGbRoundedToEven(long long memoryMb) {
    if (memoryMb <= 0) return 0;
    // Exact in integers: the whole GB and the remainder against half of 1024.
    const long long whole = memoryMb / 1024;
    // 1536 MB is 1 whole and 512 over; a tie with an odd whole goes up, giving 2.
    const long long rest = memoryMb % 1024;
    if (rest > 512 || (rest == 512 && whole % 2 == 1)) return whole + 1;
    return whole;
}

}  // namespace Vantorel
