#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

class WordController;

// The hint button's look (bright when a rewarded ad is ready, dimmed otherwise) and the hint
// an earned reward gives.
class ClueController final : public engine::Behaviour {
public:
    // Set up in the scene.
    engine::Ref<engine::Image> clueImage;
    engine::Ref<WordController> wordController;

    void OnRewardedLoaded();
    void OnRewardEarned();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetAlpha(float alpha);
};
