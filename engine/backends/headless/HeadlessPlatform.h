#pragma once

#include "engine/core/Platform.h"

namespace engine {

// The backend without a window, for tests and the headless runner.
// Limits: nothing is drawn and nothing is heard. Text is measured with fixed metrics (each
// code point 0.55 of the font size wide, 0.6 when bold), sound sources play silently for
// their clip's length on the game clock, and a link is logged instead of opened.
class HeadlessPlatform final : public Platform {
public:
    float TextWidth(const std::string& text, float fontSize, bool bold) override;
    void OpenLink(const std::string& url) override;
};

}  // namespace engine
