#pragma once

#include <optional>
#include <string>

namespace engine {

// The system's memory as the kernel reports it (Linux: /proc/meminfo).
struct SystemMemory {
    long long totalKb = 0;
    long long availableKb = 0;

    // Available memory below a tenth of the total: the system is short of memory.
    bool IsLow() const { return totalKb > 0 && availableKb * 10 < totalKb; }

    // Reads "MemTotal:" and "MemAvailable:" from the text of /proc/meminfo; none when either
    // is missing or unreadable.
    static std::optional<SystemMemory> Parse(const std::string& meminfo);
    // The current figures; none where the system does not report them.
    static std::optional<SystemMemory> Read();
};

}  // namespace engine
