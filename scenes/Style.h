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

// Deeper tones of the palette for anything with white text on it (buttons, bars): white
// letters stay readable on them (at least 4.5:1), while the bright tones above are kept for
// outlines, stars, lines and confetti.
inline constexpr Color kOrangeDeep = Color::Rgb255(196, 76, 0);
inline constexpr Color kPinkDeep = Color::Rgb255(222, 18, 106);
inline constexpr Color kSkyDeep = Color::Rgb255(0, 114, 192);
inline constexpr Color kGreenDeep = Color::Rgb255(28, 128, 66);
inline constexpr Color kPurpleDeep = Color::Rgb255(122, 66, 238);
inline constexpr Color kGreyDeep = Color::Rgb255(110, 110, 110);
inline constexpr Color kFaded = Color::Rgb255(112, 112, 112);  // found words, small print

inline constexpr float kCorner = 28;     // corner radius of panels and buttons
inline constexpr float kTitleSize = 72;  // font sizes, canvas units
inline constexpr float kButtonTextSize = 54;
inline constexpr float kBodyTextSize = 48;
// No text is drawn smaller than this (13 pixels in a 450 x 1000 window), nor a control made
// smaller than kMinTarget a side (48 pixels there), the board's cells aside.
inline constexpr float kMinTextSize = 31;
inline constexpr float kMinTarget = 115;

// Drawing layers: the puzzle draws at 0, the windows of the persistent managers above it.
inline constexpr int kWindowLayer = 10;
inline constexpr int kSplashLayer = 20;

}  // namespace scenes::style
