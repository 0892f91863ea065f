#include "scenes/AdsDebuggerPanel.h"

#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/ads/tools/AdsDebugger.h"
#include "game/ads/tools/BannerTests.h"
#include "scenes/AdsDebuggerView.h"
#include "scenes/ShellWidgets.h"
#include "scenes/Style.h"

namespace scenes {

namespace {

using engine::Ref;

constexpr int kDebuggerLayer = 30;  // above the windows and the splash
constexpr engine::Vec2 kPanelSize{1060, 1000};
constexpr int kRows = 18;
constexpr float kRowHeight = 40;

engine::Button* DebugButton(engine::Object& panel, const char* name, const char* text, int column, int row,
                            engine::Color color) {
    const engine::Vec2 offset{static_cast<float>(column - 1) * 345, -440 + static_cast<float>(row) * 92};
    return widgets::BigButton(panel, name, text, false, {330, 80}, offset, color, 30);
}

void BuildDebugger(engine::Object& root) {
    root.rect.Fill();
    root.AddComponent<engine::DrawLayer>()->order = kDebuggerLayer;

    engine::Object* panel = root.CreateChild("Panel");
    panel->rect.Place({0.5f, 1}, kPanelSize, {0, -kPanelSize.y / 2 - 20});
    auto* back = panel->AddComponent<engine::Image>();
    back->color = engine::Color::Rgb255(18, 20, 32, 215);
    back->cornerRadius = style::kCorner;
    back->touchTarget = true;

    // The tagged text the debugger writes; the rows below show it in colour.
    engine::Object* textObject = panel->CreateChild("DebugText");
    textObject->rect.Fill();
    auto* text = textObject->AddComponent<engine::RichTextLabel>();
    text->color = engine::Color{1, 1, 1, 0};

    engine::Object* rows = panel->CreateChild("Lines");
    rows->rect.Place({0.5f, 0.5f}, {kPanelSize.x - 50, kRows * kRowHeight}, {0, -300 + kRows * kRowHeight / 2});
    auto* view = panel->AddComponent<AdsDebuggerView>();
    view->source = text;
    view->rowsParent = rows;
    view->width = kPanelSize.x - 50;
    view->rows = kRows;
    view->rowHeight = kRowHeight;

    auto* debugger = root.AddComponent<Vantorel::AdsDebugger>();
    auto* banners = root.AddComponent<Vantorel::Test::BannerTests>();
    debugger->m_debugTexts = text;
    const Ref<Vantorel::AdsDebugger> d(debugger);
    const Ref<Vantorel::Test::BannerTests> b(banners);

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
