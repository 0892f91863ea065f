/*
 * Assembles the ads debugger overlay: a tinted panel with two rows of buttons, a block of text
 * rows and a strip to scroll them. The debugger component gets an invisible label as its output,
 * and the view on the strip reads that same label and draws it as coloured rows, so the label is
 * what links the two. Clicks go straight to the debugger or to the banner tests, both components
 * of the root.
 */
#include "scenes/AdsDebuggerPanel.h"

#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/ads/tools/AdsDebugger.h"
#include "game/ads/tools/BannerTests.h"
#include "scenes/AdsDebuggerView.h"
#include "scenes/Style.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

using engine::Ref;

constexpr int kDebuggerLayer = 30;  // above the windows and the splash
// Over the top of the game, see-through to touches except on its buttons and scroll strip,
// so that the puzzle stays playable beneath the log.
constexpr engine::Vec2 kPanelSize{1060, 900};
constexpr int kRows = 17;
constexpr float kRowHeight = 40;
constexpr float kStripWidth = 70;

// Columns 0 to 2 land at x = -345, 0 and 345, rows 0 and 1 at y = 400 and 310. At 330 by 80 the
// buttons stay 15 and 10 apart, and the lower row ends at 270, above the text block, whose top is
// at 240.
engine::Button* DebugButton(engine::Object& panel, const char* name, const char* text, int column, int row,
                            engine::Color color) {
    const engine::Vec2 offset{static_cast<float>(column - 1) * 345, 400 - static_cast<float>(row) * 90};
    return widgets::BigButton(panel, name, text, false, {330, 80}, offset, color, 30);
}

void BuildDebugger(engine::Object& root) {
    root.rect.Fill();
    root.AddComponent<engine::DrawLayer>()->order = kDebuggerLayer;

    engine::Object* panel = root.CreateChild("Panel");
    // Half the height plus 20 puts the centre 470 below the top edge, which leaves a gap of 20
    // above the panel.
    panel->rect.Place({0.5f, 1}, kPanelSize, {0, -kPanelSize.y / 2 - 20});
    auto* back = panel->AddComponent<engine::Image>();
    back->color = engine::Color::Rgb255(18, 20, 32, 200);
    back->cornerRadius = style::kCorner;
    back->touchTarget = false;

    // The tagged text the debugger writes; the rows below show it in colour.
    engine::Object* textObject = panel->CreateChild("DebugText");
    textObject->rect.Fill();
    auto* text = textObject->AddComponent<engine::RichTextLabel>();
    text->color = engine::Color{1, 1, 1, 0};

    // 1060 - 40 - 70 = 950; moved left by half the strip's width, the rows end 20 short of the
    // strip.
    const float linesWidth = kPanelSize.x - 40 - kStripWidth;
    engine::Object* rows = panel->CreateChild("Lines");
    rows->rect.Place({0.5f, 0.5f}, {linesWidth, kRows * kRowHeight}, {-kStripWidth / 2, -100});

    // Dragging along the strip scrolls through older lines.
    engine::Object* strip = panel->CreateChild("ScrollStrip");
    strip->rect.Place({1, 0.5f}, {kStripWidth - 10, kRows * kRowHeight}, {-kStripWidth / 2 - 5, -100});
    auto* stripImage = strip->AddComponent<engine::Image>();
    stripImage->color = engine::Color::Rgb255(255, 255, 255, 60);
    stripImage->cornerRadius = (kStripWidth - 10) / 2;
    // The strip has to take touches, because the view that handles the drag sits on it.
    stripImage->touchTarget = true;
    auto* view = strip->AddComponent<AdsDebuggerView>();
    view->source = text;
    // The view's OnCreate makes its rows from these values, so they must be set before it runs.
    view->rowsParent = rows;
    view->width = linesWidth;
    view->rows = kRows;
    view->rowHeight = kRowHeight;

    auto* debugger = root.AddComponent<Vantorel::AdsDebugger>();
    auto* banners = root.AddComponent<Vantorel::Test::BannerTests>();
    debugger->m_debugTexts = text;
    const Ref<Vantorel::AdsDebugger> d(debugger);
    const Ref<Vantorel::Test::BannerTests> b(banners);

    // The handlers test their Ref before the call, so a click with an empty Ref does nothing.
    DebugButton(*panel, "ForceLowMemoryButton", "Low memory", 0, 1, style::kPurple)->onClick.Subscribe(debugger, [d] {
        if (d) d->ForceLowMemory();
    });
    engine::Button* anr = DebugButton(*panel, "ANRButton", "ANR", 1, 1, style::kPink);
    debugger->ANRButton = anr;
    anr->onClick.Subscribe(debugger, [d] {
        if (d) d->ANR();
    });
    DebugButton(*panel, "ClearDebugButton", "Clear", 2, 1, style::kOrange)->onClick.Subscribe(debugger, [d] {
        if (d) d->ClearDebug();
    });
    DebugButton(*panel, "ShowBannerButton", "Show banner", 0, 0, style::kGreen)->onClick.Subscribe(banners, [b] {
        if (b) b->ShowBanner();
    });
    DebugButton(*panel, "HideBannerButton", "Hide banner", 1, 0, style::kSky)->onClick.Subscribe(banners, [b] {
        if (b) b->HideBanner();
    });
    DebugButton(*panel, "DestroyBannerButton", "Destroy banner", 2, 0, engine::Color::Rgb255(150, 150, 150))
        ->onClick.Subscribe(banners, [b] {
            if (b) b->DestroyBanner();
        });
}

}  // namespace

void RegisterAdsDebugger(engine::App& app) { app.Templates().Register({"AdsManagerDebugger", BuildDebugger}); }

}  // namespace scenes
