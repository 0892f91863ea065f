#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"

namespace engine {
class Object;
}

namespace scenes {

// What the simulated ad networks put on the screen, drawn with the game's own widgets: the
// banner as a strip at its position, as tall as the adapter's banner height, and a
// full-screen ad as a labelled test card (network, format, a countdown; for a rewarded ad the
// time until the hint) with a big close button. Clicking the banner or the card is an ad
// click. It follows the networks' state every frame.
class AdScreen final : public engine::Behaviour {
public:
    engine::Ref<engine::Object> banner;
    engine::Ref<engine::TextLabel> bannerText;
    engine::Ref<engine::Object> card;
    engine::Ref<engine::TextLabel> cardNetwork;
    engine::Ref<engine::TextLabel> cardFormat;
    engine::Ref<engine::TextLabel> cardCountdown;

protected:
    void OnFrame() override;

private:
    std::string bannerNetwork_;
    double countdownWakeAt_ = 0;  // game time of the countdown's next change, asked to wake for
};

// Builds the ad screen on the persistent managers' object, above every scene.
void BuildAdScreen(engine::Object& managers);

}  // namespace scenes
