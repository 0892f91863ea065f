#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Ref.h"
#include "sdk/native/MessageReceiver.h"
#include "sdk/native/NativeClass.h"

namespace engine {
class Button;
}

namespace Vantorel {

// The watch for stalls of the application-not-responding kind. It binds the native watcher
// "SystemControlVTL", counts the ANRs it reports across runs of the app and reports each one
// to analytics. The count stored at start is fixed for the run: every ANR of one run stores
// that count plus one, and HadANR() tells only of earlier runs.
class SystemControlVTL final : public engine::Behaviour, public sdk::native::MessageReceiver {
public:
    static constexpr const char* PP_ANR_AMOUNT = "wOsbzf3o2yNQGeqA";
    static inline engine::ClassWide<engine::Ref<SystemControlVTL>> Instance{};

    // At least one ANR was stored in an earlier run.
    bool HadANR() const { return m_anrCount > 0; }
    std::int32_t AnrCount() const { return m_anrCount; }

    // The native watcher's reports: a stall, and a diagnostic text.
    void ANRDetected(const std::string& info);
    void DebugFromJava(const std::string& text);
    // Debug: provokes an ANR; restarts the native watcher. Each makes its button
    // non-interactive first.
    void CreateANR(engine::Button* button);
    void InitSystemControlVTL(engine::Button* button);

    // The message bridge calls ANRDetected and DebugFromJava by name.
    bool ReceiveNativeMessage(const std::string& method, const std::string& text) override;

protected:
    void OnCreate() override;

private:
    sdk::native::NativeClass m_SystemControlVTL;
    std::int32_t m_anrCount = 0;
};

}  // namespace Vantorel
