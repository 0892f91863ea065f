// The ads manager's tuning record read from any text: it never throws, it gives either a
// record or (for a non-blank text) an error, never both, and a record it gives reads back
// the same when written out again.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "game/ads/AdsManager.h"

namespace {
using Tuning = Vantorel::AdsManager::RemoteConfigStructure;

// Aborting, unlike returning, makes the fuzzer stop and report the input that broke the rule.
void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "AdSettingsFuzz: %s\n", what);
    std::abort();
}

// The keys must be the ones ReadRemoteConfig looks up; a field added to the record belongs both
// here and in Same, or the round trip will not cover it.
std::string Write(const Tuning& record) {
    nlohmann::json out;
    out["TimeNoAds"] = record.TimeNoAds;
    out["TimeHighCPM"] = record.TimeHighCPM;
    out["TimeMediumCPM"] = record.TimeMediumCPM;
    out["RAM_Limit_GB"] = record.RAM_Limit_GB;
    out["LowEndTimeNoAds"] = record.LowEndTimeNoAds;
    out["LowEndTimeHighCPM"] = record.LowEndTimeHighCPM;
    out["LowEndTimeMediumCPM"] = record.LowEndTimeMediumCPM;
    out["ActionWithANR"] = record.ActionWithANR;
    out["NativeAdOrder"] = record.NativeAdOrder;
    out["TimeBetweenFullScreenAds"] = record.TimeBetweenFullScreenAds;
    return out.dump();
}

// Compares exactly, with no tolerance, so even a small loss in writing or reading a number counts
// as a difference.
bool Same(const Tuning& a, const Tuning& b) {
    return a.TimeNoAds == b.TimeNoAds && a.TimeHighCPM == b.TimeHighCPM && a.TimeMediumCPM == b.TimeMediumCPM &&
           a.RAM_Limit_GB == b.RAM_Limit_GB && a.LowEndTimeNoAds == b.LowEndTimeNoAds &&
           a.LowEndTimeHighCPM == b.LowEndTimeHighCPM && a.LowEndTimeMediumCPM == b.LowEndTimeMediumCPM &&
           a.ActionWithANR == b.ActionWithANR && a.NativeAdOrder == b.NativeAdOrder &&
           a.TimeBetweenFullScreenAds == b.TimeBetweenFullScreenAds;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built with an explicit length, so zero bytes inside the input are kept.
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto record = Vantorel::AdsManager::ReadRemoteConfig(text, error);
    // Refusing the text is a valid outcome, and there is nothing to write back.
    if (!record) return 0;
    Check(error.empty(), "a record came with an error");
    // Must come before the round trip: nlohmann::json writes NaN and infinities as null, and NaN
    // would not equal itself in Same.
    Check(std::isfinite(record->TimeBetweenFullScreenAds), "the interval is not finite");

    const auto again = Vantorel::AdsManager::ReadRemoteConfig(Write(*record), error);
    // Also guards the next line, which dereferences the second record.
    Check(again.has_value() && error.empty(), "a written record does not read back");
    Check(Same(*record, *again), "a written record reads back different");
    return 0;
}
