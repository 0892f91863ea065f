#pragma once

// The player's choices about how the puzzle plays, kept in the preference store: "Calm" keeps
// the animations to fades (no sway, spin or falling confetti), and the clock can be hidden
// for a child who should not race (the time is still kept).
namespace puzzle {

inline constexpr const char* kCalmKey = "sopa_calm";
inline constexpr const char* kClockShownKey = "sopa_clock_shown";

// Calm as stored; without a stored choice, the device's request for less motion.
bool CalmOn();
bool ClockShown();
// Store the choice (saved at once) and apply it from the next frame on.
void SetCalm(bool on);
void SetClockShown(bool shown);
// Hands the stored Calm choice to the drawing (at the start and whenever it changes).
void ApplyCalm();

}  // namespace puzzle
