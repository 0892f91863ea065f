#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

// Small builders for the scenes' objects (the shell's windows and the puzzle): rounded panels,
// labels bound to text codes, big buttons. Positions are offsets from the parent's centre, in canvas units.
namespace scenes::widgets {

// A child of `parent` of `size`, centred on the parent's centre moved by `offset`.
engine::Object* Placed(engine::Object& parent, const std::string& name, engine::Vec2 size, engine::Vec2 offset = {});
// A full-screen window root above the puzzle: hidden, with a shade that catches touches.
engine::Object* Window(engine::Object& parent, const std::string& name, int layer);
// A rounded panel centred in its parent.
engine::Object* Panel(engine::Object& parent, const std::string& name, engine::Vec2 size, engine::Vec2 offset,
                      engine::Color color);
// A label showing the text of `textCode` in the current language.
engine::Object* CodeLabel(engine::Object& parent, const std::string& name, const std::string& textCode,
                          engine::Vec2 size, engine::Vec2 offset, float fontSize, engine::Color color,
                          bool bold = true);
// A label with a fixed text.
engine::TextLabel* PlainLabel(engine::Object& parent, const std::string& name, const std::string& text,
                              engine::Vec2 size, engine::Vec2 offset, float fontSize, engine::Color color,
                              bool bold = true);
// A big rounded button with a label; the text is a code when `isCode`, else shown as it is.
engine::Button* BigButton(engine::Object& parent, const std::string& name, const std::string& text, bool isCode,
                          engine::Vec2 size, engine::Vec2 offset, engine::Color color, float fontSize);

}  // namespace scenes::widgets
