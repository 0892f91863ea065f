#pragma once

#include <string>
#include <vector>

#include "engine/core/ClassWide.h"
#include "engine/core/RecentList.h"
#include "sdk/attribution/AdRevenue.h"

namespace sdk::attribution {

// Stand-in for the attribution service: keeps the ad-revenue records not taken yet in the
// order they came (the newest 1024; older ones are dropped and counted) and, when a file is
// set, appends each one to it as a line of JSON. Main thread only.
class Attribution final {
public:
    static void SendAdRevenue(const AdRevenue& record);

    // Every record since the last call, oldest first; `dropped` (when given) gets how many
    // came in that time but were dropped as the oldest of too many.
    static std::vector<AdRevenue> TakeRecords(std::size_t* dropped = nullptr);
    // Appends the records from now on to `path` (none when empty).
    static void SetJsonLinesFile(std::string path) { file_ = std::move(path); }

    // A record as one line of JSON; the revenue as the shortest decimal that reads back.
    static std::string ToJson(const AdRevenue& record);
    // The revenue as text: a value computed in single precision as the shortest decimal that
    // reads back to it in single precision (1.234567), any other as the shortest for a double.
    static std::string FormatRevenue(double revenue);

private:
    static inline engine::ClassWide<engine::RecentList<AdRevenue>> records_{};
    static inline engine::ClassWide<std::string> file_{};
};

}  // namespace sdk::attribution
