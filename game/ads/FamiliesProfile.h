#pragma once

#include <functional>

#include "engine/core/ClassWide.h"

namespace Vantorel {

class AdsManager;

// The families profile: the ad placements that a store's programme for children's apps
// accepts. Off by default; on when the manager's scene switch or the tuning record says so
// (either one: a served record cannot turn off what the build ships with). With it on there
// is no app-open ad, an interstitial comes only at the break after a completed board and
// never within a minute of the last full-screen ad, the first consent form waits for a
// grown-up, the rate prompt opens only during a celebration, a hint press with no rewarded
// ad gives one free hint a board, and every ad request is tagged as under the age of consent.
class FamiliesProfile final {
public:
    // The least time between two full-screen ads under the profile, whatever the record says.
    static constexpr float kMinSecondsBetweenFullScreenAds = 60.0f;

    static bool IsOn(const AdsManager& manager);
    // The profile of the running ads manager; off without one.
    static bool IsOn();
    // The interval the pacing uses: the configured one, raised to the floor under the profile.
    static float FullScreenInterval(float configured, bool profileOn);

    // Asks a grown-up before something meant for one, then calls `done` with whether they
    // answered. The scene set-up puts the parental gate in `grownUpCheck`; without one the
    // answer is yes at once.
    using GrownUpCheck = std::function<void(std::function<void(bool passed)> done)>;
    static inline engine::ClassWide<GrownUpCheck> grownUpCheck{};
    static void AskGrownUp(std::function<void(bool passed)> done);
};

}  // namespace Vantorel
