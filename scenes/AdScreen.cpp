/*
 * Mirrors the ad simulator's state on screen and sends the player's taps back to it as events.
 * BuildAdScreen creates a strip and a card, both hidden, under a root that stays active, so
 * OnFrame keeps running and can show them once the simulator reports an ad. Nothing here decides
 * when an ad starts or ends: a link or the close button only sends an event, and a later frame
 * draws whatever state results. Click handlers ask the simulator again for the current ad instead
 * of keeping a pointer to it.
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
#include "game/gate/ParentalGate.h"
#include "scenes/BannerSpace.h"
#include "scenes/Style.h"
#include "scenes/Widgets.h"
#include "sdk/adsim/AdSim.h"

namespace scenes {

namespace {

constexpr int kAdLayer = style::kSplashLayer + 10;
// Without this margin, rounding could wake the frame with 4.0000001 s left, which still rounds up
// to 5, and the old number would stay.
constexpr double kCountdownMargin = 1e-3;  // seconds past the countdown's change
// Shared by the link's size and the text's inset in BuildAdScreen, so the two stay clear of each
// other.
constexpr float kBannerLinkWidth = 420;
constexpr const char* kVisitText = "Visit the advertiser";
const engine::Color kCardColour = engine::Color::Rgb255(40, 44, 70);

// A format not listed is shown under its raw name.
std::string FormatName(const std::string& format) {
    if (format == "INTERSTITIAL") return "Interstitial";
    if (format == "REWARDED") return "Rewarded";
    if (format == "REWARDED_INTERSTITIAL") return "Rewarded interstitial";
    if (format == "APP_OPEN_AD") return "App open";
    return format;
}

// Any network other than LEVELPLAY is labelled AdMob.
std::string NetworkName(const std::string& network) { return network == "LEVELPLAY" ? "LevelPlay" : "AdMob"; }

// Sends the event only while an ad of that format is up. An empty format, which FullScreenFormat
// gives when there is no ad, therefore sends nothing.
void SendToAd(const std::string& format, const char* event) {
    sdk::adsim::AdSim& sim = sdk::adsim::AdSim::Get();
    if (format == "BANNER" ? sim.Banner() != nullptr : sim.FullScreen() && sim.FullScreen()->format == format)
        sim.SendEvent(format, event, "");
}

// The advertiser's page leaves the game: only a touch that began on the link once the ad
// had been up for a second counts, and a grown-up passes the parental gate before the
// click reaches the network. The same ad must still be up then.
void VisitAdvertiser(const engine::Button& link, double shownAt, const std::string& format, long long showId) {
    // The press's start counts, not its release: with an ad shown at 10.0, a press begun at 10.8
    // and released at 11.2 is refused.
    if (link.PressBeganAt() < shownAt + AdScreen::kTouchGuardSeconds) return;
    // The format is captured by copy because the caller's string may belong to the ad, which can
    // be gone by the time the gate is answered.
    ParentalGate::Ask([format, showId] {
        sdk::adsim::AdSim& sim = sdk::adsim::AdSim::Get();
        const sdk::adsim::ShownAd* ad = format == "BANNER" ? sim.Banner() : sim.FullScreen();
        // The format alone would also match a newer ad of the same kind, so the show id is
        // compared.
        if (ad && ad->showId == showId) SendToAd(format, "click");
    });
}

// Sets a label's text only when it changes, so the renderer keeps what it drew.
void Show(engine::TextLabel* label, const std::string& text) {
    if (label && label->Text() != text) label->SetText(text);
}

// Returns a copy, so the text stays valid whatever a following event does to the ad.
std::string FullScreenFormat() {
    const sdk::adsim::ShownAd* ad = sdk::adsim::AdSim::Get().FullScreen();
    return ad ? ad->format : std::string();
}

}  // namespace

void AdScreen::OnFrame() {
    sdk::adsim::AdSim& sim = sdk::adsim::AdSim::Get();
    const Vantorel::AdsManager* ads = Vantorel::AdsManager::Instance->Get();

    const sdk::adsim::ShownAd* strip = sim.Banner();
    const float canvas = engine::App::Current().GetWorld().CanvasRect().height;
    // A fraction of the canvas height: 0.1 on a canvas of 1920 asks BannerSpace for 192 units.
    // Without an ads manager the strip stays hidden.
    const float height = ads ? std::clamp(ads->GetBannerHeight(), 0.0f, 1.0f) : 0.0f;
    // A banner the puzzle in play has kept no room for waits for the next board.
    const bool showStrip =
        strip && strip->loaded && strip->visible && ads && BannerSpace::Fits(height * canvas, strip->top);
    if (engine::Object* object = banner.Get()) {
        // Read before SetActive, which would otherwise hide the change from hidden to shown.
        const bool wasShown = object->ActiveSelf();
        object->SetActive(showStrip);
        // Both a strip that reappears and a new banner in a strip already up restart the touch
        // guard.
        if (showStrip && (!wasShown || strip->showId != bannerShowId_)) {
            bannerShownAt_ = engine::Time().now;
            bannerShowId_ = strip->showId;
        }
        if (showStrip) {
            // With a height of 0.1 the strip spans 0.9 to 1 at the top, or 0 to 0.1 at the bottom.
            object->rect.anchorMin = {0, strip->top ? 1 - height : 0};
            object->rect.anchorMax = {1, strip->top ? 1 : height};
            // The label is rebuilt only when the network changes, not every frame.
            if (strip->network != bannerNetwork_) {
                bannerNetwork_ = strip->network;
                Show(bannerText.Get(), "Test ad - " + NetworkName(strip->network) + " banner");
            }
        }
    }

    const sdk::adsim::ShownAd* ad = sim.FullScreen();
    if (engine::Object* object = card.Get()) {
        object->SetActive(ad != nullptr);
        if (!ad) return;
        const double left = std::max(0.0, sdk::adsim::AdSim::kFullScreenLength - (engine::Time().now - ad->shownAt));
        // Rounded up, so the count reaches 0 only when no time is left.
        const int seconds = static_cast<int>(std::ceil(left));
        // The countdown changes on whole seconds that nothing else may wake a resting desktop
        // for: a call due then (it has nothing to do) does.
        const double now = engine::Time().now;
        // With 4.3 s left the label reads 5 and the wait is 4.3 - 4 + 0.001 = 0.301 s, after which
        // 3.999 s are left and it reads 4. The stored wake time keeps the frames in between from
        // scheduling more calls.
        if (left > 0 && now >= countdownWakeAt_) {
            const double wait = left - (seconds - 1) + kCountdownMargin;
            Schedule(wait, [] {});
            countdownWakeAt_ = now + wait;
        }
        const bool rewarded = ad->format == "REWARDED" || ad->format == "REWARDED_INTERSTITIAL";
        std::string countdown;
        // The simulator's reward flag switches this text, not the countdown reaching zero.
        if (rewarded)
            countdown = ad->rewardGiven ? "Hint earned! Close the ad" : "Hint in " + std::to_string(seconds) + " s";
        else countdown = seconds > 0 ? std::to_string(seconds) + " s left" : "Close the ad to play";
        Show(cardNetwork.Get(), "Test ad - " + NetworkName(ad->network));
        Show(cardFormat.Get(), FormatName(ad->format));
        Show(cardCountdown.Get(), countdown);
    }
}

void BuildAdScreen(engine::Object& managers) {
    engine::Object* root = managers.CreateChild("AdScreen");
    root->rect.Fill();
    root->AddComponent<engine::DrawLayer>()->order = kAdLayer;
    auto* screen = root->AddComponent<AdScreen>();

    // The banner strip; its anchors follow the banner's position and height.
    engine::Object* strip = root->CreateChild("AdBanner");
    strip->rect.Fill();
    auto* stripImage = strip->AddComponent<engine::Image>();
    stripImage->color = kCardColour;
    stripImage->outline = style::kYellow;
    stripImage->outlineWidth = 6;
    engine::Object* stripTextObject = strip->CreateChild("AdBannerText");
    stripTextObject->rect.Fill();
    // The text keeps clear of the link at the strip's right end.
    stripTextObject->rect.size.x = -kBannerLinkWidth - 40;
    // The negative size trims 460 units from the full width, and the shift of half that to the
    // left puts the whole gap on the right.
    stripTextObject->rect.position.x = -(kBannerLinkWidth + 40) / 2;
    auto* stripText = stripTextObject->AddComponent<engine::TextLabel>();
    stripText->fontSize = style::kBodyTextSize;
    stripText->bold = true;
    stripText->color = engine::Color::White();
    stripText->SetText("Test ad");
    engine::Button* stripLink = widgets::BigButton(*strip, "AdBannerVisit", kVisitText, false,
                                                   {kBannerLinkWidth, style::kMinTarget}, {}, style::kSkyDeep, 32);
    // Re-anchored to the strip's right edge, the link covers 440 to 20 units from it, which leaves
    // 20 units between it and the text.
    stripLink->GetObject().rect.Place({1, 0.5f}, {kBannerLinkWidth, style::kMinTarget},
                                      {-kBannerLinkWidth / 2 - 20, 0});
    const engine::Ref<engine::Button> stripLinkRef(stripLink);
    const engine::Ref<AdScreen> self(screen);
    // The handler holds Refs and tests them before use, so it does nothing once the screen or the
    // link is gone. The guard runs from when the strip appeared, which can be later than the ad's
    // own start.
    stripLink->onClick.Subscribe(screen, [self, stripLinkRef] {
        const sdk::adsim::ShownAd* shown = sdk::adsim::AdSim::Get().Banner();
        if (self && stripLinkRef && shown)
            VisitAdvertiser(*stripLinkRef, self->BannerShownAt(), "BANNER", shown->showId);
    });
    strip->SetActive(false);

    // The full-screen card.
    engine::Object* card = root->CreateChild("AdCard");
    card->rect.Fill();
    auto* cardImage = card->AddComponent<engine::Image>();
    cardImage->color = kCardColour;
    cardImage->touchTarget = true;  // its body takes a touch and does nothing with it
    engine::TextLabel* network = widgets::PlainLabel(*card, "AdCardNetwork", "Test ad", {1000, 120}, {0, 700},
                                                     style::kTitleSize, style::kYellow);
    engine::TextLabel* format =
        widgets::PlainLabel(*card, "AdCardFormat", "Ad", {1000, 200}, {0, 450}, 140, engine::Color::White());
    engine::TextLabel* countdown =
        widgets::PlainLabel(*card, "AdCardCountdown", "5 s left", {1000, 140}, {0, 150}, 90, style::kGreen);
    engine::Button* cardLink = widgets::BigButton(*card, "AdVisit", kVisitText, false, {560, style::kMinTarget},
                                                  {0, -120}, style::kSkyDeep, 40);
    const engine::Ref<engine::Button> cardLinkRef(cardLink);
    // The card is shown as soon as the simulator has a full-screen ad, so the ad's own start time
    // serves for the guard.
    cardLink->onClick.Subscribe(screen, [cardLinkRef] {
        const sdk::adsim::ShownAd* shown = sdk::adsim::AdSim::Get().FullScreen();
        if (cardLinkRef && shown) VisitAdvertiser(*cardLinkRef, shown->shownAt, shown->format, shown->showId);
    });
    engine::Button* close = widgets::BigButton(*card, "AdClose", "Close", false, {560, 220}, {0, -550},
                                               style::kOrangeDeep, style::kTitleSize);
    // The format is looked up at the click, since one button closes every full-screen format.
    close->onClick.Subscribe(screen, [] { SendToAd(FullScreenFormat(), "close"); });
    card->SetActive(false);

    screen->banner = strip;
    screen->bannerText = stripText;
    screen->card = card;
    screen->cardNetwork = network;
    screen->cardFormat = format;
    screen->cardCountdown = countdown;
}

}  // namespace scenes
