#include "engine/app/App.h"
#include "engine/core/Object.h"
#include "game/ads/AdsManager.h"
#include "game/ads/watch/SystemControlVTL.h"
#include "game/ads/watch/WatchEvents.h"

namespace Vantorel {

// The ANR and low-memory watch of the manager.

void AdsManager::AttachAnrWatch() {
    if (!GetObject().GetComponent<SystemControlVTL>()) GetObject().AddComponent<SystemControlVTL>();
}

bool AdsManager::HadANR() const {
    const SystemControlVTL* watch = SystemControlVTL::Instance.Get().Get();
    return watch && watch->HadANR();
}

// The first low-memory warning of a run goes to analytics; no ad behaviour changes. Without
// an analytics manager the report is dropped for the run.
void AdsManager::OnLowMemoryWarning() {
    if (m_hasLowMemoryWarning) return;
    m_hasLowMemoryWarning = true;
    const engine::DeviceInfo& device = engine::Device();
    SendWatchEvent("low_memory", {{"memory", std::to_string(MemoryGbRoundedToEven(device.memoryMb))},
                                  {"model", device.model},
                                  {"action", "none"}});
}

void AdsManager::ForceLowMemoryEvent() { OnLowMemoryWarning(); }

void AdsManager::ForceANR(engine::Button* button) {
    SystemControlVTL* watch = SystemControlVTL::Instance.Get().Get();
    if (!watch) {
        Log("ForceANR: no ANR watch is attached", AdLogContext::GENERAL, true);
        return;
    }
    watch->CreateANR(button);
}

}  // namespace Vantorel
