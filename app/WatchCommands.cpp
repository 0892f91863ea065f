/*
 * Adds two commands to the headless runner and works out where the ad-revenue log goes. Each
 * command first checks its arguments and returns false on a mismatch, before it sleeps or takes
 * records. One then holds up the thread and steps the app once; the other writes out the records
 * it takes from the attribution layer.
 */
#include "app/WatchCommands.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <thread>

#include "engine/prefs/PreferenceStore.h"
#include "sdk/attribution/Attribution.h"

namespace app {

namespace {
constexpr double kLongestStall = 3600;  // seconds, named in the usage text

// Writes nothing for an unset field, while one set to an empty string still prints, as in "
// networkName=".
void PrintField(std::ostream& out, const char* name, const std::optional<std::string>& value) {
    if (value) out << ' ' << name << '=' << *value;
}
}  // namespace

// Only the folder of the given path counts: "logs/a.jsonl" gives "logs/ad_revenue.jsonl", and a
// bare "a.jsonl" gives "ad_revenue.jsonl" in the working directory.
std::string RevenueLogPath(const std::string& analyticsLog) {
    const std::filesystem::path analytics = analyticsLog.empty()
                                                ? std::filesystem::path(engine::PreferenceStore::DefaultPath())
                                                : std::filesystem::path(analyticsLog);
    return (analytics.parent_path() / "ad_revenue.jsonl").string();
}

void AddWatchCommands(HeadlessRunner& runner, engine::App& app) {
    runner.Add("stall", "stall S, S real seconds from 0 to 3600", [&app](const CommandLine& c, std::ostream&) {
        double seconds = 0;
        // NaN needs the isfinite test, since both range comparisons are false for it and would let
        // it through.
        if (c.Size() != 2 || !c.Number(1, seconds) || !std::isfinite(seconds) || seconds < 0 || seconds > kLongestStall)
            return false;
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        app.Step();
        return true;
    });
    runner.Add("revenue", "revenue", [](const CommandLine& c, std::ostream& out) {
        if (c.Size() != 1) return false;
        std::size_t dropped = 0;
        const auto records = sdk::attribution::Attribution::TakeRecords(&dropped);
        if (dropped > 0) out << engine::RecentList<std::string>::DroppedLine(dropped, "revenue records") << '\n';
        for (const sdk::attribution::AdRevenue& r : records) {
            out << r.adPlatform << ' ' << r.currency << ' ' << sdk::attribution::Attribution::FormatRevenue(r.revenue);
            PrintField(out, "adUnitId", r.adUnitId);
            PrintField(out, "adUnitName", r.adUnitName);
            PrintField(out, "impressionId", r.impressionId);
            PrintField(out, "networkName", r.networkName);
            PrintField(out, "placementName", r.placementName);
            PrintField(out, "adType", r.adType);
            out << '\n';
        }
        return true;
    });
}

}  // namespace app
