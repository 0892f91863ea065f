/*
 * Decides whether the profile applies and what follows from it for pacing and for the grown-up
 * question.
 */
#include "game/ads/FamiliesProfile.h"

#include <algorithm>
#include <utility>

#include "game/ads/AdsManager.h"

namespace Vantorel {

bool FamiliesProfile::IsOn(const AdsManager& manager) {
    return manager.m_familiesProfile || manager.AdsInfo().familiesProfile;
}

bool FamiliesProfile::IsOn() {
    const AdsManager* manager = AdsManager::Instance->Get();
    return manager && IsOn(*manager);
}

// With the profile on, 30 becomes 60 and 90 stays 90; with it off, both stay as configured.
float FamiliesProfile::FullScreenInterval(float configured, bool profileOn) {
    return profileOn ? std::max(configured, kMinSecondsBetweenFullScreenAds) : configured;
}

void FamiliesProfile::AskGrownUp(std::function<void(bool passed)> done) {
    if (grownUpCheck.Get()) grownUpCheck.Get()(std::move(done));
    else done(true);
}

}  // namespace Vantorel
