#include "sdk/attribution/Attribution.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/services/FloatChars.h"
#include "engine/services/Log.h"

namespace sdk::attribution {

namespace {
// A revenue computed in single precision prints as the shortest decimal that reads back to
// that single-precision number (1.234567), any other as the shortest for a double.
std::string Revenue(double value) {
    char text[64];
    // A float 0.1 widened to double is 0.10000000149011612. It survives the round trip through
    // float, so it prints as 0.1 and not with all those digits.
    const auto single = static_cast<float>(value);
    const auto result = static_cast<double>(single) == value ? engine::FloatToChars(text, text + sizeof text, single)
                                                             : engine::FloatToChars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// A JSON string; bytes that are not UTF-8 become U+FFFD instead of failing the line.
std::string Quote(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The comma comes first, so the line must already hold a field. An absent value adds nothing, but
// an empty one is still written.
void AddField(std::string& line, const char* name, const std::optional<std::string>& value) {
    if (value) line += ",\"" + std::string(name) + "\":" + Quote(*value);
}
}  // namespace

std::string Attribution::FormatRevenue(double revenue) { return Revenue(revenue); }

void Attribution::SendAdRevenue(const AdRevenue& record) {
    records_->Push(record);
    const std::string& path = file_;
    if (path.empty()) return;
    std::ofstream out(path, std::ios::app);
    if (!out || !(out << ToJson(record) << '\n')) engine::Log::Warning("Cannot append ad revenue to " + path);
}

std::vector<AdRevenue> Attribution::TakeRecords(std::size_t* dropped) { return records_->Take(dropped); }

std::string Attribution::ToJson(const AdRevenue& record) {
    // JSON has no NaN or infinity, so such a revenue becomes null.
    std::string line = "{\"adPlatform\":" + Quote(record.adPlatform) + ",\"currency\":" + Quote(record.currency) +
                       ",\"revenue\":" + (std::isfinite(record.revenue) ? Revenue(record.revenue) : "null");
    AddField(line, "adUnitId", record.adUnitId);
    AddField(line, "adUnitName", record.adUnitName);
    AddField(line, "impressionId", record.impressionId);
    AddField(line, "networkName", record.networkName);
    AddField(line, "placementName", record.placementName);
    AddField(line, "adType", record.adType);
    return line + "}";
}

}  // namespace sdk::attribution
