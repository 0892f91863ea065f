#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Ref.h"

class RateFunctions;

// Decides at each start whether to offer the rate prompt: never on the very first start,
// never again once the player rated or said no for good, 5 s after any other start. It is set
// up disabled and starts (is enabled) once a run, when the player completes the first board
// of the run: its 5 s then end as the next board comes in, after a success and never over the
// splash or the first game's intro.
class RateController final : public engine::Behaviour {
public:
    static inline engine::ClassWide<engine::Ref<RateController>> Instance{};

    engine::Ref<RateFunctions> rateFunctions;  // the prompt, set up in the scene
    std::string PP_RateTriedShow = "PP_TRIEDSHOW";
    std::string PP_NoShow = "PP_NoShow";

    // The player completed a board, whose celebration begins. Starts the controller the
    // first time in a run; later calls only open a prompt that waits for a celebration
    // (families profile).
    static void BoardCompleted();
    // Opens the prompt 5 seconds from now; under the families profile, at once during a
    // celebration, else with the next one.
    void ShowRate();
    // Never offer the prompt again.
    void DoNotShow();

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    void ShowRateTimed();

    bool celebrating_ = false;  // from a completed board until the next scene load
    bool showAtNextCelebration_ = false;
};
