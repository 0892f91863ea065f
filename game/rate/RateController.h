#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Ref.h"

class RateFunctions;

// Decides at each start whether to offer the rate prompt: never on the very first start,
// never again once the player rated or said no for good, 5 s after any other start.
class RateController final : public engine::Behaviour {
public:
    static inline engine::ClassWide<engine::Ref<RateController>> Instance{};

    engine::Ref<RateFunctions> rateFunctions;  // the prompt, set up in the scene
    std::string PP_RateTriedShow = "PP_TRIEDSHOW";
    std::string PP_NoShow = "PP_NoShow";

    // Opens the prompt 5 seconds from now.
    void ShowRate();
    // Never offer the prompt again.
    void DoNotShow();

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    void ShowRateTimed();
};
