#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

class WordController;

// The hint button's look (bright when a rewarded ad is ready, dimmed otherwise) and the hint
// an earned reward gives. A reward that comes while the app is paused (the ad still covers
// the game) gives its hint when the app resumes, so the child sees it.
class ClueController final : public engine::Behaviour {
public:
    // Set up in the scene.
    engine::Ref<engine::Image> clueImage;
    engine::Ref<WordController> wordController;

    void OnRewardedLoaded();
    void OnRewardEarned();
    // The families profile's free hint when no rewarded ad can be had: the first call on a
    // board gives the hint as an earned reward does and logs a line; false after that.
    bool GiveFreeHint();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnAppPause(bool paused) override;

private:
    void SetAlpha(float alpha);
    void GiveHint();

    bool appPaused_ = false;
    bool hintOwed_ = false;
    bool freeHintGiven_ = false;  // a board is one load of the puzzle scene, one controller
};
