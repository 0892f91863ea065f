/*
 * Polls the device's safe area each frame and rewrites the panel's anchors only when it differs
 * from the last one seen, so an unchanged area costs four comparisons and no new layout.
 */
#include "game/ads/tools/SafeAreaResizer.h"

#include "engine/app/App.h"
#include "engine/core/Object.h"

namespace Vantorel {

// Every object of the engine has a layout rectangle, so the panel is always there.
void SafeAreaResizer::OnCreate() {
    Panel = &GetObject().rect;
    Refresh();
}

void SafeAreaResizer::OnFrame() { Refresh(); }

void SafeAreaResizer::Refresh() {
    const engine::Rect area = engine::Device().SafeArea();
    if (area.x != LastSafeArea.x || area.y != LastSafeArea.y || area.width != LastSafeArea.width ||
        area.height != LastSafeArea.height)
        ApplySafeArea(area);
}

void SafeAreaResizer::ApplySafeArea(const engine::Rect& area) {
    LastSafeArea = area;
    const engine::DeviceInfo& device = engine::Device();
    if (device.screenWidth <= 0 || device.screenHeight <= 0) return;
    const auto width = static_cast<float>(device.screenWidth);
    const auto height = static_cast<float>(device.screenHeight);
    // On a 1000 by 2000 screen, an area at (0, 100) sized 1000 by 1800 gives anchors (0, 0.05) and
    // (1, 0.95).
    Panel->anchorMin = {area.x / width, area.y / height};
    Panel->anchorMax = {(area.x + area.width) / width, (area.y + area.height) / height};
    engine::App::Current().GetWorld().MarkLayoutDirty();
}

}  // namespace Vantorel
