/*
 * Builds the settings window, the rate window and the rate prompt, and lists the buttons that
 * close the game's windows. The builders follow one path: make the window and its panel, place the
 * controls, then subscribe handlers that pass presses on to a behaviour. For the settings that is
 * a SettingsController and for the prompt a RateFunctions, both added to the window itself; the
 * rate window reports to the game manager it is given.
 */
#include "scenes/ShellWindows.h"

#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "game/ads/tools/ModifyConsentButton.h"
#include "game/rate/RateFunctions.h"
#include "game/shell/GameManager.h"
#include "game/shell/SettingsController.h"
#include "scenes/GateWindow.h"
#include "scenes/Style.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

using engine::Ref;
namespace w = widgets;

// A switch-like marker: a pill with its knob on the left (off) or the right (on).
engine::Object* SoundMarker(engine::Object& parent, const std::string& name, bool on) {
    // The marker sits at the right end of its parent, from 180 to 30 units in from the edge. The
    // off and on markers of a switch take the same place, so they cover each other unless one is
    // hidden.
    engine::Object* marker = parent.CreateChild(name);
    marker->rect.Place({1, 0.5f}, {150, 84}, {-105, 0});
    auto* pill = marker->AddComponent<engine::Image>();
    pill->color = on ? style::kGreen : engine::Color::Rgb255(190, 190, 190);
    pill->cornerRadius = 42;
    // Not a touch target, so a press on the marker still reaches the switch under it.
    pill->touchTarget = false;
    engine::Object* knob = marker->CreateChild("Knob");
    // The knob is tied to the end it rests at: its centre lies 40 units in and its radius is 32,
    // which leaves 8 units of the pill beyond it.
    knob->rect.Place({on ? 1.0f : 0.0f, 0.5f}, {64, 64}, {on ? -40.0f : 40.0f, 0});
    auto* dot = knob->AddComponent<engine::Image>();
    dot->shape = engine::Image::Shape::Circle;
    dot->touchTarget = false;
    return marker;
}

engine::Image* Star(engine::Object& parent, engine::Vec2 offset) {
    engine::Object* star = parent.CreateChild("Star");
    star->rect.Place({0.5f, 0.5f}, {110, 110}, offset);
    auto* image = star->AddComponent<engine::Image>();
    image->shape = engine::Image::Shape::Star;
    image->color = style::kYellow;
    image->touchTarget = false;
    return image;
}

}  // namespace

namespace {

// A switch of the settings window: a wide button with its label on the left and the two
// markers (off, on) at its right end.
engine::Button* SwitchButton(engine::Object& panel, const std::string& name, const std::string& code, float y,
                             std::vector<Ref<engine::Object>>& markers) {
    engine::Button* button =
        w::BigButton(panel, name, code, true, {740, 150}, {0, y}, style::kSkyDeep, style::kButtonTextSize);
    // Relies on BigButton naming its text child "Label". The text is narrowed and moved left to
    // clear the markers: in a button 740 wide it spans -350 to 150 from the centre, and the
    // markers span 190 to 340.
    engine::Object& label = *button->GetObject().FindChild("Label");
    label.rect.size = {500, 130};
    label.rect.position = {-100, 0};
    // The order is fixed, off at index 0 and on at index 1: BuildSettingsWindow picks the sound
    // markers by index and hands the pairs to the controller in this order.
    markers = {Ref<engine::Object>(SoundMarker(button->GetObject(), name + "Off", false)),
               Ref<engine::Object>(SoundMarker(button->GetObject(), name + "On", true))};
    return button;
}

}  // namespace

engine::Object* BuildSettingsWindow(engine::Object& parent) {
    engine::Object* window = w::Window(parent, kSettingsWindow, style::kWindowLayer);
    engine::Object* panel = w::Panel(*window, "Panel", {900, 1760}, {0, 0}, style::kPanel);
    w::CodeLabel(*panel, "Title", "settings_title", {820, 130}, {0, 770}, style::kTitleSize, style::kPurpleDeep);

    std::vector<Ref<engine::Object>> soundMarkers, calmMarkers, clockMarkers;
    engine::Button* sound = SwitchButton(*panel, "SoundButton", "settings_sound", 580, soundMarkers);
    engine::Button* calm = SwitchButton(*panel, "CalmButton", "settings_calm", 410, calmMarkers);
    engine::Button* clock = SwitchButton(*panel, "ClockButton", "settings_clock", 240, clockMarkers);
    engine::Object* soundOff = soundMarkers[0].Get();
    engine::Object* soundOn = soundMarkers[1].Get();
    // SwitchButton named these two "SoundButtonOff" and "SoundButtonOn". Only the sound markers
    // are renamed; the others keep names such as "CalmButtonOff".
    soundOff->SetName("SoundOff");
    soundOn->SetName("SoundOn");

    w::CodeLabel(*panel, "LanguageCaption", "settings_language", {820, 90}, {0, 100}, style::kBodyTextSize,
                 style::kInk);
    // The false marks the arrow as plain text, not a text code to look up.
    engine::Button* previous = w::BigButton(*panel, "LanguagePrevious", "<", false, {140, 140}, {-340, -30},
                                            style::kOrangeDeep, style::kTitleSize);
    w::CodeLabel(*panel, "LanguageName", "language_name", {500, 140}, {0, -30}, style::kBodyTextSize, style::kInk);
    engine::Button* next =
        w::BigButton(*panel, "LanguageNext", ">", false, {140, 140}, {340, -30}, style::kOrangeDeep, style::kTitleSize);

    engine::Button* close = w::BigButton(*panel, kSettingsClose, "settings_close", true, {600, 170}, {0, -250},
                                         style::kGreenDeep, style::kButtonTextSize);
    // The privacy-options button: hidden (from the window's first frame on) until the user
    // may reopen the privacy form.
    engine::Button* privacy =
        w::BigButton(*panel, "PrivacyButton", "settings_privacy", true, {600, 130}, {0, -450}, style::kPurpleDeep, 42);
    // The behaviour sits on the window and not on the button it hides, so hiding the button does
    // not switch off the behaviour too.
    auto* consent = window->AddComponent<Vantorel::ModifyConsentButton>();
    consent->_buttonObject = &privacy->GetObject();
    const Ref<Vantorel::ModifyConsentButton> privacyOptions(consent);
    privacy->onClick.Subscribe(consent, [privacyOptions] {
        if (privacyOptions) privacyOptions->ButtonClick();
    });

    engine::TextLabel* version = w::PlainLabel(*panel, "Version", "", {600, 70}, {0, -620}, 36, style::kFaded, false);

    auto* controller = window->AddComponent<SettingsController>();
    // The cast counts on the language codes running from 0 to kLanguageCount - 1 without a gap.
    for (int i = 0; i < Texts::kLanguageCount; ++i) controller->lIdiomas.push_back(static_cast<Texts::LanguageCode>(i));
    controller->aSonidoOp = {Ref<engine::Object>(soundOff), Ref<engine::Object>(soundOn)};
    controller->txtVersion = version;
    controller->calmMarkers = calmMarkers;
    controller->clockMarkers = clockMarkers;

    // The handlers share this reference and test it, so a press after the controller has gone is
    // ignored.
    const Ref<SettingsController> c(controller);
    sound->onClick.Subscribe(controller, [c] {
        if (c) c->ClickSonido();
    });
    calm->onClick.Subscribe(controller, [c] {
        if (c) c->ClickCalm();
    });
    clock->onClick.Subscribe(controller, [c] {
        if (c) c->ClickClock();
    });
    next->onClick.Subscribe(controller, [c] {
        if (c) c->ClickCambiarIdioma(+1);
    });
    previous->onClick.Subscribe(controller, [c] {
        if (c) c->ClickCambiarIdioma(-1);
    });
    close->onClick.Subscribe(controller, [c] {
        if (c) c->CerrarSettings();
    });
    return window;
}

engine::Object* BuildRateWindow(engine::Object& parent, GameManager& manager) {
    engine::Object* window = w::Window(parent, kRateWindow, style::kWindowLayer);
    window->AddComponent<engine::Animator>();
    engine::Object* panel = w::Panel(*window, "Panel", {860, 720}, {0, 0}, style::kPanel);
    // The star centres run from -240 to 240 in steps of 120, so stars 110 wide stand 10 apart.
    for (int i = 0; i < 5; ++i) Star(*panel, {static_cast<float>(-240 + i * 120), 220});
    w::CodeLabel(*panel, "Title", "rate_title", {800, 120}, {0, 60}, 56, style::kPurpleDeep);
    engine::Button* yes =
        w::BigButton(*panel, "RateYes", "rate_yes", true, {370, 160}, {-195, -190}, style::kGreenDeep, 48);
    // This name is also the rate window's entry in WindowCloseButtons, so closing the window
    // through that list gives the answer no.
    engine::Button* no =
        w::BigButton(*panel, kRateWindowClose, "rate_no", true, {370, 160}, {195, -190}, style::kOrangeDeep, 44);

    // The manager lives outside this window, so the handlers hold a reference and test it before
    // each call.
    const Ref<GameManager> m(&manager);
    yes->onClick.Subscribe(&manager, [m] {
        if (m) m->RateYes();
    });
    no->onClick.Subscribe(&manager, [m] {
        if (m) m->RateNo();
    });
    return window;
}

RateFunctions* BuildRatePrompt(engine::Object& parent) {
    // One layer above the settings and rate windows, so the prompt is drawn over them if they are
    // open together.
    engine::Object* window = w::Window(parent, kRatePrompt, style::kWindowLayer + 1);
    engine::Object* panel = w::Panel(*window, "Panel", {900, 1120}, {0, 0}, style::kPanel);
    for (int i = 0; i < 5; ++i) Star(*panel, {static_cast<float>(-240 + i * 120), 420});
    w::CodeLabel(*panel, "Title", "prompt_title", {820, 120}, {0, 270}, style::kTitleSize, style::kPurpleDeep);
    w::CodeLabel(*panel, "Message", "prompt_text", {820, 110}, {0, 140}, style::kBodyTextSize, style::kInk, false);
    // The three answers are alike in size, colour and letters: none is the one to pick.
    engine::Button* rate =
        w::BigButton(*panel, "RateButton", "prompt_rate", true, {620, 150}, {0, -40}, style::kSkyDeep, 48);
    // This is the prompt's entry in WindowCloseButtons, so closing it through that list counts as
    // later and not as never.
    engine::Button* later =
        w::BigButton(*panel, kRatePromptClose, "prompt_close", true, {620, 150}, {0, -220}, style::kSkyDeep, 48);
    engine::Button* never =
        w::BigButton(*panel, "NeverButton", "prompt_never", true, {620, 150}, {0, -400}, style::kSkyDeep, 48);

    auto* prompt = window->AddComponent<RateFunctions>();
    const Ref<RateFunctions> p(prompt);
    rate->onClick.Subscribe(prompt, [p] {
        if (p) p->OpenRate();
    });
    later->onClick.Subscribe(prompt, [p] {
        if (p) p->CloseRate();
    });
    never->onClick.Subscribe(prompt, [p] {
        if (p) p->DontShowAgainRate();
    });
    // The behaviour is returned, not the window, because the RateController works through it.
    return prompt;
}

// Pairs a window's object name with that of its close button, from the top layer down; the rate
// and settings windows share a layer. The builders name their objects with the same constants, and
// a pair matches nothing if the two drift apart.
std::vector<std::pair<std::string, std::string>> WindowCloseButtons() {
    // The parental gate is drawn above them all; Escape closes it as its close button does.
    return {{kGateWindow, kGateClose},
            {kRatePrompt, kRatePromptClose},
            {kRateWindow, kRateWindowClose},
            {kSettingsWindow, kSettingsClose}};
}

}  // namespace scenes
