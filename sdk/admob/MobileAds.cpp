/*
 * Keeps the request configuration shared by all ad loads and writes it, with a request's extras,
 * into the tag text sent to the simulator. Initialization goes through the same request queue as
 * the loads.
 */
#include "sdk/admob/MobileAds.h"

#include "engine/core/ClassWide.h"
#include "sdk/adsim/AdSim.h"

namespace sdk::admob {

namespace {
engine::ClassWide<RequestConfiguration> configuration{};
}  // namespace

void MobileAds::SetiOSAppPauseOnBackground(bool) {}

// Replaces the whole configuration: a value left unset in the new one becomes unset again.
void MobileAds::SetRequestConfiguration(const RequestConfiguration& value) { configuration = value; }

const RequestConfiguration& MobileAds::GetRequestConfiguration() { return configuration.Get(); }

std::string MobileAds::RequestTags(const AdRequest& request) {
    const RequestConfiguration& c = configuration.Get();
    // Keeps three states apart: an explicit false gives "no", a missing value "unset".
    auto flag = [](const std::optional<bool>& value) { return std::string(value ? (*value ? "yes" : "no") : "unset"); };
    const auto collapsible = request.extras.find("collapsible");
    std::string tags = "child-directed=" + flag(c.tagForChildDirectedTreatment) +
                       " rating=" + (c.maxAdContentRating.empty() ? "unset" : c.maxAdContentRating) +
                       " under-age=" + flag(c.tagForUnderAgeOfConsent) +
                       " collapsible=" + (collapsible == request.extras.end() ? "none" : collapsible->second);
    // Other extras follow in name order, as the map sorts them: with nothing configured, an extra
    // a=1 gives "child-directed=unset rating=unset under-age=unset collapsible=none a=1".
    for (const auto& [name, value] : request.extras)
        if (name != "collapsible") tags += " " + name + "=" + value;
    return tags;
}

void MobileAds::Initialize(std::function<void(const InitializationStatus&)> completion) {
    adsim::AdSim::Get().Request(
        "ADMOB", true, "", "",
        [completion](const adsim::Answer&) {
            // The simulated network always comes up: the status is not a failure.
            adsim::RunOnWorker([&] {
                if (completion) completion(InitializationStatus{});
            });
        },
        adsim::AdSim::kInitDelay);
}

}  // namespace sdk::admob
