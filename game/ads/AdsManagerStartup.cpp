#include "engine/app/App.h"
#include "engine/core/Object.h"
#include "engine/services/Log.h"
#include "game/ads/AdsManager.h"
#include "game/ads/levelplay/LevelPlayAdsSystem.h"

namespace Vantorel {

void AdsManager::OnCreate() {
    if (Instance.Get()) {
        engine::Destroy(this);
        return;
    }
    Instance = engine::Ref<AdsManager>(this);
}

void AdsManager::OnFirstFrame() {}
void AdsManager::OnDisable() { UnsubscribeFromAdsSystem(); }
void AdsManager::OnDestroy() {}

void AdsManager::Initialize() {}
bool AdsManager::IsSDKInitialized() const {
    IAdsSystem* system = AdsSystem();
    return system && system->IsSDKInitialized();
}
std::optional<AdNetwork> AdsManager::GetSelectedAdNetwork() const {
    IAdsSystem* system = AdsSystem();
    if (!system) return std::nullopt;
    return system->NetworkName();
}
void AdsManager::StopAdmobAndInitLevelPlay() {}
std::optional<AdsManager::RemoteConfigStructure> AdsManager::ReadRemoteConfig(const std::string& /*json*/,
                                                                              std::string& error) {
    error.clear();
    return std::nullopt;
}

void AdsManager::RemoteConfigStructure::RemoveNegatives() {
    for (std::int32_t* field : {&TimeNoAds, &TimeHighCPM, &TimeMediumCPM, &RAM_Limit_GB, &LowEndTimeNoAds,
                                &LowEndTimeHighCPM, &LowEndTimeMediumCPM})
        *field = std::max(*field, 0);
}
std::int32_t AdsManager::RemoteConfigStructure::GetTimeNoAds(bool isLowMemoryDevice) const {
    return isLowMemoryDevice ? LowEndTimeNoAds : TimeNoAds;
}
std::int32_t AdsManager::RemoteConfigStructure::GetTimeHighCPM(bool isLowMemoryDevice) const {
    return isLowMemoryDevice ? LowEndTimeHighCPM : TimeHighCPM;
}
std::int32_t AdsManager::RemoteConfigStructure::GetTimeMediumCPM(bool isLowMemoryDevice) const {
    return isLowMemoryDevice ? LowEndTimeMediumCPM : TimeMediumCPM;
}

void AdsManager::ShowConsentForm() {}
void AdsManager::CompleteConsentProcess() {
    if (m_isConsentProcessCompleted) return;
    m_isConsentProcessCompleted = true;
    OnConsentProcessCompleted->Raise();
}

}  // namespace Vantorel
