#include "game/ads/AdsManager.h"

namespace Vantorel {

// The ANR and low-memory watch of the manager. Placeholders until the watch is built: no
// watch is attached, no ANR is known and low-memory warnings are only noted.

void AdsManager::AttachAnrWatch() {}

bool AdsManager::HadANR() const { return false; }

void AdsManager::OnLowMemoryWarning() {
    if (m_hasLowMemoryWarning) return;
    m_hasLowMemoryWarning = true;
}

void AdsManager::ForceLowMemoryEvent() { OnLowMemoryWarning(); }

void AdsManager::ForceANR(engine::Button* /*button*/) {}

}  // namespace Vantorel
