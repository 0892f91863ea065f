/*
 * Builds the window that puts a question to a grown-up and takes a number as the answer. The
 * controls hold no logic of their own: presses go to the ParentalGate behaviour on the managers
 * object, and that behaviour is handed the window, the question lines, the answer label, the pad
 * and the wait label to work on.
 */
#include "scenes/GateWindow.h"

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/gate/ParentalGate.h"
#include "scenes/Style.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace w = widgets;

namespace {
// Above the full-screen ads, whose link to the advertiser asks the gate.
constexpr int kGateLayer = style::kSplashLayer + 15;
constexpr engine::Vec2 kKeySize{230, 140};
constexpr float kKeyStep = 255;
}  // namespace

void BuildGateWindow(engine::Object& managers) {
    engine::Object* window = w::Window(managers, kGateWindow, kGateLayer);
    engine::Object* panel = w::Panel(*window, "Panel", {900, 1500}, {0, 0}, style::kPanel);
    w::CodeLabel(*panel, "Title", "gate_title", {820, 110}, {0, 630}, 64, style::kPurpleDeep);
    engine::TextLabel* first = w::PlainLabel(*panel, "GateQuestion1", "", {820, 90}, {0, 500}, 50, style::kInk);
    engine::TextLabel* second = w::PlainLabel(*panel, "GateQuestion2", "", {820, 90}, {0, 410}, 50, style::kInk);
    // The wait text lies over the two question lines: it spans heights 320 to 520 in the panel,
    // they span 365 to 545. These three labels start empty.
    engine::TextLabel* wait =
        w::PlainLabel(*panel, "GateWait", "", {820, 200}, {0, 420}, style::kBodyTextSize, style::kInk, false);

    engine::Object* answerBox = w::Placed(*panel, "GateAnswerBox", {380, 130}, {0, 270});
    auto* box = answerBox->AddComponent<engine::Image>();
    box->color = style::kBackground;
    box->cornerRadius = style::kCorner;
    box->outline = style::kSkyDeep;
    box->outlineWidth = 6;
    box->touchTarget = false;
    engine::TextLabel* answer = w::PlainLabel(*answerBox, "GateAnswer", "?", {360, 120}, {}, 72, style::kInk);

    auto* gate = managers.AddComponent<ParentalGate>();
    // The handlers below hold this reference and test it, so a press that comes after the gate has
    // gone does nothing.
    const engine::Ref<ParentalGate> g(gate);
    engine::Object* pad = w::Placed(*panel, "GatePad", {3 * kKeyStep, 4 * (kKeySize.y + 20)}, {0, -190});
    auto key = [&](const std::string& name, const std::string& text, bool isCode, int column, int row,
                   engine::Color colour, float fontSize) {
        // Column 1 is the middle one and row 0 the top one. Digit 6 gets column 5 % 3 = 2 and row
        // 5 / 3 = 1, so its offset from the pad's centre is 255 across and 0.5 * 160 = 80 up.
        const engine::Vec2 offset{static_cast<float>(column - 1) * kKeyStep,
                                  (1.5f - static_cast<float>(row)) * (kKeySize.y + 20)};
        return w::BigButton(*pad, name, text, isCode, kKeySize, offset, colour, fontSize);
    };
    for (int digit = 1; digit <= 9; ++digit)
        key("GateKey" + std::to_string(digit), std::to_string(digit), false, (digit - 1) % 3, (digit - 1) / 3,
            style::kSkyDeep, 72)
            ->onClick.Subscribe(gate, [g, digit] {
                if (g) g->PressDigit(digit);
            });
    // The bottom row reads clear, 0, OK from left to right.
    key("GateKey0", "0", false, 1, 3, style::kSkyDeep, 72)->onClick.Subscribe(gate, [g] {
        if (g) g->PressDigit(0);
    });
    key(kGateClear, "gate_clear", true, 0, 3, style::kGreyDeep, 44)->onClick.Subscribe(gate, [g] {
        if (g) g->PressClear();
    });
    key(kGateOk, "gate_ok", true, 2, 3, style::kGreenDeep, 54)->onClick.Subscribe(gate, [g] {
        if (g) g->PressOk();
    });
    w::BigButton(*panel, kGateClose, "gate_close", true, {600, 130}, {0, -620}, style::kOrangeDeep, 48)
        ->onClick.Subscribe(gate, [g] {
            if (g) g->Close();
        });

    gate->window = window;
    gate->questionLines = {engine::Ref<engine::TextLabel>(first), engine::Ref<engine::TextLabel>(second)};
    gate->answerLabel = answer;
    gate->pad = pad;
    gate->waitLabel = wait;
}

}  // namespace scenes
