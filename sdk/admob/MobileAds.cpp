/*
 * Stores the request configuration and starts the network through an AdSim initialization request.
 * Whatever the answer says, the completion gets the same empty status on a worker thread.
 */
#include "sdk/admob/MobileAds.h"

#include "engine/core/ClassWide.h"
#include "sdk/adsim/AdSim.h"

namespace sdk::admob {

namespace {
// Stays default-constructed until SetRequestConfiguration replaces it.
engine::ClassWide<RequestConfiguration> configuration{};
}  // namespace

void MobileAds::SetiOSAppPauseOnBackground(bool) {}

void MobileAds::SetRequestConfiguration(const RequestConfiguration& value) { configuration = value; }

const RequestConfiguration& MobileAds::GetRequestConfiguration() { return configuration.Get(); }

void MobileAds::Initialize(std::function<void(const InitializationStatus&)> completion) {
    // Format and unit stay empty because AnswerInit finds the request by its init flag.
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
