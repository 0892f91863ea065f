#include "engine/app/App.h"
#include "game/ads/AdsManager.h"

namespace Vantorel {

// The ANR and low-memory watch of the manager. Placeholders until the watch is built: no
// watch is attached, and low-memory warnings are only noted.

namespace {
// Where the watch keeps its ANR count across runs.
constexpr const char* kAnrCountKey = "wOsbzf3o2yNQGeqA";
}  // namespace

void AdsManager::AttachAnrWatch() {}

// As the watch will answer: an ANR count stored by an earlier run, when ANRs are watched.
bool AdsManager::HadANR() const { return m_detectANR && engine::Prefs().GetInt(kAnrCountKey, 0) > 0; }

void AdsManager::OnLowMemoryWarning() {
    if (m_hasLowMemoryWarning) return;
    m_hasLowMemoryWarning = true;
}

void AdsManager::ForceLowMemoryEvent() { OnLowMemoryWarning(); }

void AdsManager::ForceANR(engine::Button* /*button*/) {}

}  // namespace Vantorel
