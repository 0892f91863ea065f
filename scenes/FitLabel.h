#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/TextLabel.h"

namespace scenes {

// Keeps the label on its object inside its box with a margin on each side: when a text (in
// some language) is wider than that, its font is made smaller, but never below `minScale` of
// the size it was set up with, so a text much too long for its box still shows as a fault.
class FitLabel final : public engine::Behaviour {
public:
    static constexpr float kSideMargin = 0.12f;  // of the font size, on each side
    float minScale = 0.78f;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void Fit();

    engine::TextLabelBase* label_ = nullptr;
    float baseSize_ = 0;
    unsigned fittedRevision_ = 0;
    float fittedWidth_ = -1;
};

}  // namespace scenes
