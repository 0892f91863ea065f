/*
 * Turns the ads manager's log into coloured text on a label. While enabled, the component listens
 * to the manager's class-wide log list; each line is stamped with the real time, appended to the
 * label's own text and trimmed to the newest lines. The label is the only store of the log, so
 * clearing it loses the history.
 */
#include "game/ads/tools/AdsDebugger.h"

#include <algorithm>
#include <cmath>

#include "engine/app/App.h"
#include "engine/core/Object.h"
#include "engine/ui/TextLabel.h"
#include "game/ads/AdsManager.h"

namespace Vantorel {

namespace {
std::string TwoDigits(long long value) { return (value <= 9 ? "0" : "") + std::to_string(value); }

// The text without its oldest lines beyond `keep` (lines end with a line break).
std::string KeepLastLines(const std::string& text, std::size_t keep) {
    // Counts line breaks, plus one for a last line without its break. With keep 2, "a\nb\nc\n" has
    // 3 lines: one pass moves `from` to 2 and "b\nc\n" is left.
    std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    if (!text.empty() && text.back() != '\n') ++lines;
    std::size_t from = 0;
    while (lines > keep) {
        from = text.find('\n', from) + 1;
        --lines;
    }
    return text.substr(from);
}
}  // namespace

const char* AdsDebugger::ColorTag(AdLogContext context) {
    switch (context) {
        case AdLogContext::BANNER: return "<color=#00FFFF>";
        case AdLogContext::INTERSTITIAL: return "<color=#00FF00>";
        case AdLogContext::REWARDED: return "<color=yellow>";
        case AdLogContext::REWARDED_INTERSTITIAL: return "<color=#FF7F00>";
        case AdLogContext::APP_OPEN_AD: return "<color=#FF80FF>";
        default: return "<color=white>";
    }
}

// Negative times count as 0 and fractions are cut: 3725.9 gives [01:02:05]. Hours wrap at 24, so
// 90000 seconds shows 01:00:00.
std::string AdsDebugger::FormatLine(const std::string& text, AdLogContext context, double realSeconds) {
    const auto total = static_cast<long long>(std::floor(std::max(0.0, realSeconds)));
    const std::string time =
        TwoDigits(total / 3600 % 24) + ":" + TwoDigits(total / 60 % 60) + ":" + TwoDigits(total % 60);
    return std::string(ColorTag(AdLogContext::GENERAL)) + "[" + time + "] </color>" + ColorTag(context) + text +
           "</color>";
}

void AdsDebugger::OnEnable() {
    const engine::Ref<AdsDebugger> self(this);
    AdsManager::OnLogSent->Subscribe(this, [self](const std::string& text, AdLogContext context) {
        if (self) self->OnLogReceived(text, context);
    });
}

void AdsDebugger::OnDisable() { AdsManager::OnLogSent->Unsubscribe(this); }

void AdsDebugger::OnFirstFrame() {
    // Only an object without a parent asks to outlive the scene; a child keeps its parent's
    // lifetime.
    if (!GetObject().Parent()) GetObject().SurviveSceneChanges();
    // Erasing first also drops any log line that reached the label earlier.
    DebugPrint(productName + " " + engine::Device().appVersion, true);
}

void AdsDebugger::OnLogReceived(const std::string& text, AdLogContext context) {
    DebugPrint(FormatLine(text, context, engine::Time().real), false);
}

void AdsDebugger::DebugPrint(const std::string& text, bool eraseFirst) {
    if (!m_debugTexts) return;
    std::string all = eraseFirst ? std::string() : m_debugTexts->Text();
    all += text + "\n";
    m_debugTexts->SetText(KeepLastLines(all, MAX_LINES));
}

void AdsDebugger::ClearDebug() {
    if (m_debugTexts) m_debugTexts->SetText("");
}

void AdsDebugger::ForceLowMemory() {
    if (AdsManager* manager = AdsManager::Instance.Get().Get()) manager->ForceLowMemoryEvent();
}

void AdsDebugger::ANR() {
    if (AdsManager* manager = AdsManager::Instance.Get().Get()) manager->ForceANR(ANRButton.Get());
}

}  // namespace Vantorel
