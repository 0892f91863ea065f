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
// time until the hint) with a big close button. A tap on the body of either does nothing: a
// small "Visit the advertiser" link on each is the ad's click, once a grown-up has passed the
// parental gate, and only for a touch that began on it a second or more after the ad came up.
// It follows the networks' state every frame.
class AdScreen final : public engine::Behaviour {
public:
    // How long an ad is up before a touch on its link counts.
    static constexpr double kTouchGuardSeconds = 1.0;

    engine::Ref<engine::Object> banner;
    engine::Ref<engine::TextLabel> bannerText;
    engine::Ref<engine::Object> card;
    engine::Ref<engine::TextLabel> cardNetwork;
    engine::Ref<engine::TextLabel> cardFormat;
    engine::Ref<engine::TextLabel> cardCountdown;

    double BannerShownAt() const { return bannerShownAt_; }

protected:
    void OnFrame() override;

private:
    // When the banner strip came on screen, and the banner it shows.
    double bannerShownAt_ = 0;
    long long bannerShowId_ = -1;
    std::string bannerNetwork_;
    double countdownWakeAt_ = 0;  // game time of the countdown's next change, asked to wake for
};

// Builds the ad screen on the persistent managers' object, above every scene.
void BuildAdScreen(engine::Object& managers);

}  // namespace scenes
