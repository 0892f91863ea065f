/*
 * Turns the kernel's memory report into a total and an available figure. Read loads the text and
 * hands it to Parse, which asks Field for each figure; if either is absent, there is no result at
 * all rather than a half-filled one.
 */
#include "engine/services/SystemMemory.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace engine {

namespace {
// The name counts only at the start of a line. "MemTotal:   16384 kB" gives 16384, as from_chars
// stops at the blank before the unit.
std::optional<long long> Field(const std::string& meminfo, const std::string& name) {
    std::size_t at = 0;
    while (at < meminfo.size()) {
        // A last line without a newline makes find return npos; the clamp to the text's size lets
        // the loop end.
        const std::size_t end = std::min(meminfo.find('\n', at), meminfo.size());
        if (meminfo.compare(at, name.size(), name) == 0) {
            std::size_t digits = meminfo.find_first_not_of(' ', at + name.size());
            // Without this a blank value could take its digits from the following line.
            if (digits == std::string::npos || digits >= end) return std::nullopt;
            long long value = 0;
            auto [ptr, error] = std::from_chars(meminfo.data() + digits, meminfo.data() + end, value);
            if (error != std::errc() || ptr == meminfo.data() + digits || value < 0) return std::nullopt;
            return value;
        }
        at = end + 1;
    }
    return std::nullopt;
}
}  // namespace

std::optional<SystemMemory> SystemMemory::Parse(const std::string& meminfo) {
    const auto total = Field(meminfo, "MemTotal:");
    const auto available = Field(meminfo, "MemAvailable:");
    if (!total || !available) return std::nullopt;
    return SystemMemory{*total, *available};
}

std::optional<SystemMemory> SystemMemory::Read() {
    std::ifstream in("/proc/meminfo");
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

}  // namespace engine
