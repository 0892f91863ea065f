#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

class WordController;

// The hint button's look (bright when a rewarded ad is ready, dimmed otherwise) and the hint
// an earned reward gives. The hinted word is drawn when the reward comes; its animation and
// sound wait until the child can see them: the app running (not paused behind the ad) and
// nothing in front of the hinted letter (the ad's card, a window, the splash).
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
    void OnFrame() override;

private:
    void SetAlpha(float alpha);
    bool BoardInFront(const engine::Object& letter) const;

    bool appPaused_ = false;
    int hintOwed_ = -1;           // the index of the drawn word whose hint is still to play
    bool freeHintGiven_ = false;  // a board is one load of the puzzle scene, one controller
};
