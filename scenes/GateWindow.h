#pragma once

#include "engine/core/Object.h"

namespace scenes {

// "ParentalGate": the gate's window in the game's look (a question for a grown-up and a
// number pad), above every other layer, built hidden as a child of `managers`, with the
// ParentalGate behaviour on `managers`.
void BuildGateWindow(engine::Object& managers);

// Object names of the gate's window and its controls ("GateKey0" to "GateKey9" for the digits).
inline constexpr const char* kGateWindow = "ParentalGate";
inline constexpr const char* kGateClose = "GateClose";
inline constexpr const char* kGateOk = "GateOk";
inline constexpr const char* kGateClear = "GateClear";

}  // namespace scenes
