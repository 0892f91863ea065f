#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"

namespace Vantorel {

// Fits its object's layout rectangle to the screen's safe area: the anchors become the safe
// area's corners as fractions of the screen, refreshed every frame when the area changes.
class SafeAreaResizer final : public engine::Behaviour {
public:
    engine::RectTransform* Panel = nullptr;
    engine::Rect LastSafeArea{0, 0, 0, 0};

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void Refresh();
    void ApplySafeArea(const engine::Rect& area);
};

}  // namespace Vantorel
