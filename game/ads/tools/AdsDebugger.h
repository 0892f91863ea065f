#pragma once

#include <cstddef>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/ads/AdEnums.h"

namespace engine {
class Button;
class TextLabelBase;
}  // namespace engine

namespace Vantorel {

// The on-screen ads log: every line of the ads manager's log with its real time and a colour
// tag per context, and the buttons that provoke a low-memory report and an ANR. It keeps
// the newest MAX_LINES lines.
class AdsDebugger final : public engine::Behaviour {
public:
    static constexpr std::size_t MAX_LINES = 500;

    engine::Ref<engine::TextLabelBase> m_debugTexts;
    engine::Ref<engine::Button> ANRButton;
    std::string productName = "Sopa";  // printed first, with the version

    void DebugPrint(const std::string& text, bool eraseFirst);
    void ClearDebug();
    void ForceLowMemory();
    void ANR();

    // The colour tag of a context, and one log line as it is appended (without the line
    // break), at `realSeconds` since the app started.
    static const char* ColorTag(AdLogContext context);
    static std::string FormatLine(const std::string& text, AdLogContext context, double realSeconds);

protected:
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnDisable() override;

private:
    void OnLogReceived(const std::string& text, AdLogContext context);
};

}  // namespace Vantorel
