/*
 * Shows the simulated ads: a banner strip and a full-screen card. BuildAdScreen creates both
 * hidden under one root and hands their parts to the AdScreen component there. From then on
 * OnFrame reads the simulator's state each frame and shows, places and labels them to match. Taps
 * go the other way: the buttons only send events to the simulator, and the screen changes when a
 * later frame reads the new state.
 */
#include "scenes/AdScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/app/App.h"
#include "engine/core/Object.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ads/AdsManager.h"
#include "scenes/Style.h"
#include "scenes/Widgets.h"
#include "sdk/adsim/AdSim.h"

namespace scenes {

namespace {

// Set relative to the splash layer, so the two keep their distance if that one moves.
constexpr int kAdLayer = style::kSplashLayer + 10;
constexpr double kCountdownMargin = 1e-3;  // seconds past the countdown's change
const engine::Color kCardColour = engine::Color::Rgb255(40, 44, 70);

// An unlisted format is shown under its own identifier.
std::string FormatName(const std::string& format) {
    if (format == "INTERSTITIAL") return "Interstitial";
    if (format == "REWARDED") return "Rewarded";
    if (format == "REWARDED_INTERSTITIAL") return "Rewarded interstitial";
    if (format == "APP_OPEN_AD") return "App open";
    return format;
}

std::string NetworkName(const std::string& network) { return network == "LEVELPLAY" ? "LevelPlay" : "AdMob"; }

// Sends the event only while an ad of that format is present, so a tap that comes after the ad has
// gone is dropped. For a banner its presence is enough; a full-screen ad must also match the
// format.
void SendToAd(const std::string& format, const char* event) {
    sdk::adsim::AdSim& sim = sdk::adsim::AdSim::Get();
    if (format == "BANNER" ? sim.Banner() != nullptr : sim.FullScreen() && sim.FullScreen()->format == format)
        sim.SendEvent(format, event, "");
}

// Sets a label's text only when it changes, so the renderer keeps what it drew.
void Show(engine::TextLabel* label, const std::string& text) {
    if (label && label->Text() != text) label->SetText(text);
}

// Empty when no full-screen ad is up, in which case SendToAd sends nothing.
std::string FullScreenFormat() {
    const sdk::adsim::ShownAd* ad = sdk::adsim::AdSim::Get().FullScreen();
    return ad ? ad->format : std::string();
}

}  // namespace

void AdScreen::OnFrame() {
    sdk::adsim::AdSim& sim = sdk::adsim::AdSim::Get();
    const Vantorel::AdsManager* ads = Vantorel::AdsManager::Instance->Get();

    const sdk::adsim::ShownAd* strip = sim.Banner();
    // The ads manager is needed too, because the strip's height comes from it.
    const bool showStrip = strip && strip->loaded && strip->visible && ads;
    if (engine::Object* object = banner.Get()) {
        object->SetActive(showStrip);
        if (showStrip) {
            // The height is a share of the parent, from 0 to 1. At 0.1 a top banner spans 0.9 to 1
            // vertically and a bottom one 0 to 0.1.
            const float height = std::clamp(ads->GetBannerHeight(), 0.0f, 1.0f);
            object->rect.anchorMin = {0, strip->top ? 1 - height : 0};
            object->rect.anchorMax = {1, strip->top ? 1 : height};
            // The label is composed again only when the network changes, not on each frame the
            // strip is visible.
            if (strip->network != bannerNetwork_) {
                bannerNetwork_ = strip->network;
                Show(bannerText.Get(), "Test ad - " + NetworkName(strip->network) + " banner");
            }
        }
    }

    const sdk::adsim::ShownAd* ad = sim.FullScreen();
    if (engine::Object* object = card.Get()) {
        object->SetActive(ad != nullptr);
        // The rest reads from ad, so it must not run without one. The banner is handled above this
        // return and is updated either way.
        if (!ad) return;
        const double left = std::max(0.0, sdk::adsim::AdSim::kFullScreenLength - (engine::Time().now - ad->shownAt));
        // Rounding up keeps "1 s" on show until the time is really over: 3.2 seconds left reads as
        // 4, and only 0 gives 0.
        const int seconds = static_cast<int>(std::ceil(left));
        // The countdown changes on whole seconds that nothing else may wake a resting desktop
        // for: a call due then (it has nothing to do) does.
        const double now = engine::Time().now;
        if (left > 0 && now >= countdownWakeAt_) {
            // Time until the shown number drops. With 4.3 left the card says 5, so the wait is 4.3
            // - 4 + 0.001 = 0.301 and the next look finds 3.999, shown as 4. Without the margin,
            // rounding could leave the frame just short of the change and still showing 5.
            const double wait = left - (seconds - 1) + kCountdownMargin;
            Schedule(wait, [] {});
            // Keeps later frames from scheduling another call while this one is pending.
            countdownWakeAt_ = now + wait;
        }
        // For these two formats the text turns on rewardGiven rather than on the clock, so the
        // hint is announced only once the simulator has granted it.
        const bool rewarded = ad->format == "REWARDED" || ad->format == "REWARDED_INTERSTITIAL";
        std::string countdown;
        if (rewarded)
            countdown = ad->rewardGiven ? "Hint earned! Close the ad" : "Hint in " + std::to_string(seconds) + " s";
        else countdown = seconds > 0 ? std::to_string(seconds) + " s left" : "Close the ad to play";
        Show(cardNetwork.Get(), "Test ad - " + NetworkName(ad->network));
        Show(cardFormat.Get(), FormatName(ad->format));
        Show(cardCountdown.Get(), countdown);
    }
}

// Call once for each managers object, as every call adds another AdScreen child with its own
// component.
void BuildAdScreen(engine::Object& managers) {
    engine::Object* root = managers.CreateChild("AdScreen");
    root->rect.Fill();
    root->AddComponent<engine::DrawLayer>()->order = kAdLayer;
    // Sits on the root and not on the strip or card, since OnFrame switches those two off and on
    // and has to keep running while both are hidden.
    auto* screen = root->AddComponent<AdScreen>();

    // The banner strip; its anchors follow the banner's position and height.
    engine::Object* strip = root->CreateChild("AdBanner");
    strip->rect.Fill();
    auto* stripImage = strip->AddComponent<engine::Image>();
    stripImage->color = kCardColour;
    stripImage->outline = style::kYellow;
    stripImage->outlineWidth = 6;
    auto* stripButton = strip->AddComponent<engine::Button>();
    stripButton->onClick.Subscribe(screen, [] { SendToAd("BANNER", "click"); });
    engine::Object* stripTextObject = strip->CreateChild("AdBannerText");
    stripTextObject->rect.Fill();
    auto* stripText = stripTextObject->AddComponent<engine::TextLabel>();
    stripText->fontSize = style::kBodyTextSize;
    stripText->bold = true;
    stripText->color = engine::Color::White();
    stripText->SetText("Test ad");
    // Hidden until OnFrame finds a banner that is loaded and visible.
    strip->SetActive(false);

    // The full-screen card.
    engine::Object* card = root->CreateChild("AdCard");
    card->rect.Fill();
    auto* cardImage = card->AddComponent<engine::Image>();
    cardImage->color = kCardColour;
    auto* cardButton = card->AddComponent<engine::Button>();
    // The format is asked for at the moment of the tap, because the same card serves every
    // full-screen format.
    cardButton->onClick.Subscribe(screen, [] { SendToAd(FullScreenFormat(), "click"); });
    engine::TextLabel* network = widgets::PlainLabel(*card, "AdCardNetwork", "Test ad", {1000, 120}, {0, 700},
                                                     style::kTitleSize, style::kYellow);
    engine::TextLabel* format =
        widgets::PlainLabel(*card, "AdCardFormat", "Ad", {1000, 200}, {0, 450}, 140, engine::Color::White());
    // This text and the other starting texts are placeholders that OnFrame replaces while an ad is
    // up.
    engine::TextLabel* countdown =
        widgets::PlainLabel(*card, "AdCardCountdown", "5 s left", {1000, 140}, {0, 150}, 90, style::kGreen);
    widgets::PlainLabel(*card, "AdCardNote", "Tap the card to visit the advertiser", {1000, 90}, {0, -100},
                        style::kBodyTextSize, engine::Color::White(), false);
    engine::Button* close = widgets::BigButton(*card, "AdClose", "Close", false, {560, 220}, {0, -550},
                                               style::kOrangeDeep, style::kTitleSize);
    // Does not hide the card itself; OnFrame does that once the simulator has no full-screen ad.
    close->onClick.Subscribe(screen, [] { SendToAd(FullScreenFormat(), "close"); });
    card->SetActive(false);

    // OnFrame works through these references and passes over the strip or the card when its
    // reference is empty, so a new part that changes with the ad has to be handed over here as
    // well.
    screen->banner = strip;
    screen->bannerText = stripText;
    screen->card = card;
    screen->cardNetwork = network;
    screen->cardFormat = format;
    screen->cardCountdown = countdown;
}

}  // namespace scenes
