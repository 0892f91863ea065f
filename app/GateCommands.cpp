/*
 * Adds one runner command that reads the parental gate's state or works it by pressing its
 * on-screen buttons. Answers go through the number pad key by key, so they take the same path as a
 * player's presses.
 */
#include "app/GateCommands.h"

#include <cmath>
#include <ostream>
#include <string>

#include "engine/core/Object.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "game/gate/ParentalGate.h"
#include "scenes/GateWindow.h"

namespace app {

namespace {

// Presses the button on the active object `name` as the player would.
bool PressOn(engine::App& app, const std::string& name) {
    // False when no such object is active, it has no button, or the press is not accepted.
    engine::Object* object = app.Scenes().FindActive(name);
    engine::Button* button = object ? object->GetComponent<engine::Button>() : nullptr;
    return button && button->Press();
}

// Types `answer` on the pad and presses OK.
void Answer(engine::App& app, int answer) {
    // One press per digit, first digit first: 42 presses GateKey4, then GateKey2, then OK.
    for (char digit : std::to_string(answer)) PressOn(app, "GateKey" + std::string(1, digit));
    PressOn(app, scenes::kGateOk);
}

}  // namespace

void AddGateCommands(HeadlessRunner& runner, engine::App& app) {
    runner.Add("gate", "gate | gate pass | gate fail | gate close", [&app](const CommandLine& c, std::ostream& out) {
        // False is kept for malformed input, which makes the runner name the expected form. A
        // well-formed command at the wrong moment logs its own error and returns true.
        if (c.Size() > 2) return false;
        ParentalGate* gate = ParentalGate::Instance->Get();
        // Also covers a missing gate: the pointer is used below only where open is true.
        const bool open = gate && gate->IsOpen();
        if (c.Size() == 1) {
            // Remaining lock time is rounded up, so 2.1 seconds prints as 3 and 0 is not shown
            // while time is left.
            if (!open) out << "closed\n";
            else if (gate->IsLocked())
                out << "shut: " << static_cast<int>(std::ceil(gate->LockSecondsLeft())) << " s\n";
            else out << "open: " << gate->QuestionText() << '\n';
            return true;
        }
        const std::string& what = c[1];
        if (what != "pass" && what != "fail" && what != "close") return false;
        if (!open) {
            engine::Log::Error("No parental gate is open");
            return true;
        }
        // Closing works even while the gate is locked, answering does not. A wrong answer is the
        // expected one plus one: 13 when 12 is right.
        if (what == "close") PressOn(app, scenes::kGateClose);
        else if (gate->IsLocked()) engine::Log::Error("The parental gate is shut after a wrong answer");
        else Answer(app, what == "pass" ? gate->ExpectedAnswer() : gate->ExpectedAnswer() + 1);
        return true;
    });
}

}  // namespace app
