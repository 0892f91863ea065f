/*
 * Links the native stall watcher to the game: the first instance starts the watcher, whose
 * messages come back by method name through ReceiveNativeMessage and end in the log, the
 * preferences and analytics.
 */
#include "game/ads/watch/SystemControlVTL.h"

#include <limits>

#include "engine/app/App.h"
#include "engine/core/Object.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "game/ads/watch/WatchEvents.h"

namespace Vantorel {

void SystemControlVTL::OnCreate() {
    // A duplicate leaves before it reads the count or starts the watcher a second time.
    if (Instance.Get()) {
        engine::Destroy(this);
        return;
    }
    Instance = engine::Ref<SystemControlVTL>(this);
    m_anrCount = engine::Prefs().GetInt(PP_ANR_AMOUNT, 0);
    m_SystemControlVTL = sdk::native::NativeClass("SystemControlVTL");
    // The count is already loaded here, so HadANR still answers when the native class is not
    // bound.
    if (!m_SystemControlVTL.IsBound()) return;
    m_SystemControlVTL.CallStatic("create");
    m_SystemControlVTL.CallStatic("start");
}

void SystemControlVTL::ANRDetected(const std::string& info) {
    engine::Log::Warning("[ANR tracker]: " + info);
    // A stored count at the largest int stays there: it only ever says "had ANRs".
    const std::int32_t stored = m_anrCount == std::numeric_limits<std::int32_t>::max() ? m_anrCount : m_anrCount + 1;
    // A count: a run that could not read the stored one does not lower it.
    engine::Prefs().SetInt(PP_ANR_AMOUNT, stored, engine::PreferenceStore::Settle::Larger);
    // Saved before the event is sent, since a stalled app may be killed before any later save.
    engine::Prefs().Save();
    // With 2 loaded at start, the first and the second ANR of this run both send 3.
    SendWatchEvent("ANR", {{"count", std::to_string(stored)}});
}

void SystemControlVTL::DebugFromJava(const std::string& text) { engine::Log::Warning("[FROM JAVA]: " + text); }

void SystemControlVTL::CreateANR(engine::Button* button) {
    if (button) button->interactable = false;
    m_SystemControlVTL.CallStatic("forceANR");
}

void SystemControlVTL::InitSystemControlVTL(engine::Button* button) {
    if (button) button->interactable = false;
    m_SystemControlVTL.CallStatic("start");
}

bool SystemControlVTL::ReceiveNativeMessage(const std::string& method, const std::string& text) {
    // These names must match the native side's exactly; any other returns false as not handled.
    if (method == "ANRDetected") ANRDetected(text);
    else if (method == "DebugFromJava") DebugFromJava(text);
    else return false;
    return true;
}

}  // namespace Vantorel
