/*
 * Answers platform calls without a screen; text is decoded before counting, so an accented letter
 * counts once however many bytes it takes.
 */
#include "engine/backends/headless/HeadlessPlatform.h"

#include "engine/services/Log.h"
#include "engine/services/Utf8.h"

namespace engine {

float HeadlessPlatform::TextWidth(const std::string& text, float fontSize, bool bold) {
    return static_cast<float>(Utf8::Decode(text).size()) * fontSize * (bold ? 0.6f : 0.55f);
}

void HeadlessPlatform::OpenLink(const std::string& url) { Log::Info("Opening link: " + url); }

}  // namespace engine
