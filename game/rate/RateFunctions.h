#pragma once

#include "engine/core/Behaviour.h"

// The rate prompt's three buttons.
class RateFunctions final : public engine::Behaviour {
public:
    // Rate: once a grown-up passes the parental gate, start the review flow, never offer the
    // prompt again, hide it.
    void OpenRate();
    // Close: hide the prompt; a later start offers it again.
    void CloseRate();
    // Never again: never offer the prompt again, hide it.
    void DontShowAgainRate();

private:
    void Rate();
    static void NeverShowAgain();
};
