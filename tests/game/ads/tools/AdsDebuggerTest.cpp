// The on-screen ads log: its line format, its colours, its length, and its buttons.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/ads/AdsManager.h"
#include "game/ads/tools/AdsDebugger.h"
#include "tests/engine/TestApp.h"

namespace {

using Vantorel::AdLogContext;
using Vantorel::AdsDebugger;
using Vantorel::AdsManager;

// Checks the on-screen log at two levels. The format tests call static functions with no app
// behind them. The fixture tests build a scene in which an AdsDebugger writes into a rich-text
// label, so a line goes from AdsManager::Log through the debugger to text->Text(), which the
// assertions read back. ANR watching is off in that scene, and this is the state the ANR button
// test relies on.
TEST(AdsDebuggerFormatTest, ALineCarriesTheRealTimeInWhiteAndTheTextInItsContextColour) {
    // 3725 s is 1 h (3600) + 2 min (120) + 5 s, hence 01:02:05. The time keeps its own white tag,
    // so the context colour starts after it.
    EXPECT_EQ(AdsDebugger::FormatLine("Rewarded loaded", AdLogContext::REWARDED, 3725),
              "<color=white>[01:02:05] </color><color=yellow>Rewarded loaded</color>");
    // Hours of the day: a day and a second later reads as the first second.
    EXPECT_EQ(AdsDebugger::FormatLine("x", AdLogContext::GENERAL, 86401.5),
              "<color=white>[00:00:01] </color><color=white>x</color>");
    // The last entry casts 42, which is no named context, and expects the same white as GENERAL:
    // an unknown value must still give a usable opening tag.
    const std::pair<AdLogContext, const char*> tags[] = {{AdLogContext::GENERAL, "<color=white>"},
                                                         {AdLogContext::BANNER, "<color=#00FFFF>"},
                                                         {AdLogContext::INTERSTITIAL, "<color=#00FF00>"},
                                                         {AdLogContext::REWARDED, "<color=yellow>"},
                                                         {AdLogContext::REWARDED_INTERSTITIAL, "<color=#FF7F00>"},
                                                         {AdLogContext::APP_OPEN_AD, "<color=#FF80FF>"},
                                                         {static_cast<AdLogContext>(42), "<color=white>"}};
    // The tags are C strings, so STREQ compares their characters; EXPECT_EQ would compare the
    // pointers.
    for (const auto& [context, tag] : tags) EXPECT_STREQ(AdsDebugger::ColorTag(context), tag);
}

class AdsDebuggerTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        Load([this](engine::Scene& scene) {
            engine::Object* root = scene.CreateRoot("AdsManagerDebugger");
            text = root->CreateChild("DebugText")->AddComponent<engine::RichTextLabel>();
            debugger = root->AddComponent<AdsDebugger>();
            debugger->m_debugTexts = text;
            debugger->ANRButton = root->CreateChild("ANRButton")->AddComponent<engine::Button>();
            manager = scene.CreateRoot("Managers")->AddComponent<AdsManager>();
            manager->m_detectANR = false;
        });
        app.Step();
    }
    engine::RichTextLabel* text = nullptr;
    AdsDebugger* debugger = nullptr;
    AdsManager* manager = nullptr;
};

TEST_F(AdsDebuggerTest, StartsWithTheProductAndVersionAndAppendsEveryAdsLogLine) {
    EXPECT_EQ(text->Text().substr(0, text->Text().find('\n')), "Sopa 1.0.0");
    manager->Log("Banner ENABLED", AdLogContext::BANNER, false);
    const std::string& all = text->Text();
    // The text ends in a newline, so the search starts at size - 2 to step over it and finds the
    // one before the last line. With no earlier newline, npos + 1 wraps to 0 and the whole text is
    // taken.
    const std::string last = all.substr(all.rfind('\n', all.size() - 2) + 1);
    EXPECT_EQ(last, "<color=white>[00:00:00] </color><color=#00FFFF>Banner ENABLED</color>\n");
    // With true the new line replaces what was there, so the start line and the banner line are
    // both gone.
    debugger->DebugPrint("fresh", true);
    EXPECT_EQ(text->Text(), "fresh\n");
    debugger->ClearDebug();
    EXPECT_EQ(text->Text(), "");
}

TEST_F(AdsDebuggerTest, KeepsTheNewestFiveHundredLines) {
    // The loop prints 200 lines more than the log holds. The newest 500 are numbers 200 to 699,
    // and the product line from start-up, older still, is dropped with the first 200.
    for (int i = 0; i < 700; ++i) debugger->DebugPrint("line " + std::to_string(i), false);
    const std::string& all = text->Text();
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 500);
    EXPECT_EQ(all.substr(0, all.find('\n')), "line 200");
    EXPECT_EQ(all.substr(all.size() - 9), "line 699\n");
}

TEST_F(AdsDebuggerTest, ADisabledDebuggerHearsNothing) {
    debugger->SetEnabled(false);
    // Clearing removes the text from start-up, so anything found afterwards could only have come
    // from the Log call.
    debugger->ClearDebug();
    manager->Log("quiet", AdLogContext::GENERAL, false);
    EXPECT_EQ(text->Text(), "");
}

TEST_F(AdsDebuggerTest, TheANRButtonWithoutAWatchOnlyLogs) {
    engine::LogCapture log;
    debugger->ANR();
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"ForceANR: no ANR watch is attached"});
    // The button stays usable because no stall was started.
    EXPECT_TRUE(debugger->ANRButton->interactable);
}

TEST_F(AdsDebuggerTest, ButtonsWithoutAManagerDoNothing) {
    // The debugger outlives its manager here. The Step lets the destruction finish before the
    // capture starts, so the log holds just what the two calls write.
    engine::Destroy(&manager->GetObject());
    app.Step();
    engine::LogCapture log;
    debugger->ANR();
    debugger->ForceLowMemory();
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
