#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Vantorel {

// Sends an analytics event with text parameters in order through the analytics manager.
// False (nothing sent) when there is no analytics manager.
bool SendWatchEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& parameters);

// The device memory in GB, rounded to the nearest whole number with halves to the even
// neighbour: 2560 MB gives 2, 3584 MB gives 4, 2869 MB gives 3.
long long MemoryGbRoundedToEven(long long memoryMb);

}  // namespace Vantorel
