#pragma once

#include "engine/core/Math.h"

// The look shared by every scene: bright, warm colours, big letters, rounded shapes.
namespace scenes::style {

using engine::Color;

inline constexpr Color kBackground = Color::Rgb255(255, 246, 224);  // warm cream
inline constexpr Color kPanel = Color::Rgb255(255, 255, 255);
inline constexpr Color kInk = Color::Rgb255(32, 32, 32);  // letters and texts
inline constexpr Color kOrange = Color::Rgb255(255, 138, 61);
inline constexpr Color kPink = Color::Rgb255(255, 95, 162);
inline constexpr Color kSky = Color::Rgb255(61, 178, 255);
inline constexpr Color kGreen = Color::Rgb255(76, 208, 125);
inline constexpr Color kPurple = Color::Rgb255(155, 107, 255);
inline constexpr Color kYellow = Color::Rgb255(255, 210, 63);
inline constexpr Color kShade = Color::Rgb255(0, 0, 0, 110);  // behind open windows

inline constexpr float kCorner = 28;     // corner radius of panels and buttons
inline constexpr float kTitleSize = 72;  // font sizes, canvas units
inline constexpr float kButtonTextSize = 54;
inline constexpr float kBodyTextSize = 48;

// Drawing layers: the puzzle draws at 0, the windows of the persistent managers above it.
inline constexpr int kWindowLayer = 10;
inline constexpr int kSplashLayer = 20;

}  // namespace scenes::style
