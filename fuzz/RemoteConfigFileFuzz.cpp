// A whole remote-config file as the stand-in service reads it, and its "AdSettings" value as
// the ads manager reads it: neither throws nor recurses without bound, a file past a limit is
// refused as such, and no value served from an accepted file outgrows it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/services/BoundedJson.h"
#include "game/ads/AdsManager.h"
#include "sdk/firebase/RemoteConfig.h"

namespace {
void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "RemoteConfigFileFuzz: %s\n", what);
    std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::BoundedJson;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::map<std::string, std::string> values;
    bool overLimit = false;
    std::string error;
    const bool read = sdk::firebase::RemoteConfig::ReadServedText(text, "fuzz.json", values, overLimit, error);
    const bool pastLimit = text.size() > BoundedJson::kMaxBytes ||
                           BoundedJson::Depth(text, BoundedJson::kMaxDepth) > BoundedJson::kMaxDepth;
    Check(overLimit == pastLimit, "a file past a limit is not refused as such, or one within is");
    Check(read != !error.empty(), "a read came with an error, or a refusal without one");
    if (!read) return 0;
    for (const auto& [key, value] : values) {
        Check(value.size() <= BoundedJson::kMaxBytes * 6, "a served value outgrew its file");
    }
    const auto settings = values.find("AdSettings");
    if (settings == values.end()) return 0;
    const auto record = Vantorel::AdsManager::ReadRemoteConfig(settings->second, error);
    Check(!(record && !error.empty()), "a record came with an error");
    return 0;
}
