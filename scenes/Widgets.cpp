/*
 * Builds the scenes' interface pieces as small trees of engine objects: create a child, place it,
 * add the components that draw it, and return it to the caller for further wiring. Placed is the
 * base step for panels, labels and buttons, while Window fills its parent instead. BigButton
 * builds its caption with one of the two label builders. The returned pointers belong to objects
 * hanging under the given parent, so callers adjust them in place.
 */
#include "scenes/Widgets.h"

#include <algorithm>

#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "game/texts/SetText.h"
#include "scenes/FitLabel.h"
#include "scenes/Style.h"

namespace scenes::widgets {

engine::Object* Placed(engine::Object& parent, const std::string& name, engine::Vec2 size, engine::Vec2 offset) {
    engine::Object* object = parent.CreateChild(name);
    object->rect.Place({0.5f, 0.5f}, size, offset);
    return object;
}

engine::Object* Window(engine::Object& parent, const std::string& name, int layer) {
    engine::Object* window = parent.CreateChild(name);
    window->rect.Fill();
    // The window is switched off before the shade is added, and callers build the content under
    // this hidden root and activate it when needed.
    window->SetActive(false);
    window->AddComponent<engine::DrawLayer>()->order = layer;
    engine::Object* shade = window->CreateChild("Shade");
    shade->rect.Fill();
    auto* image = shade->AddComponent<engine::Image>();
    image->color = style::kShade;
    image->touchTarget = true;
    return window;
}

engine::Object* Panel(engine::Object& parent, const std::string& name, engine::Vec2 size, engine::Vec2 offset,
                      engine::Color color) {
    engine::Object* panel = Placed(parent, name, size, offset);
    auto* image = panel->AddComponent<engine::Image>();
    image->color = color;
    image->cornerRadius = style::kCorner * 1.5f;
    image->outline = style::kYellow;
    image->outlineWidth = 10;
    image->touchTarget = true;
    return panel;
}

engine::Object* CodeLabel(engine::Object& parent, const std::string& name, const std::string& textCode,
                          engine::Vec2 size, engine::Vec2 offset, float fontSize, engine::Color color, bool bold) {
    engine::Object* object = Placed(parent, name, size, offset);
    auto* label = object->AddComponent<engine::TextLabel>();
    label->fontSize = fontSize;
    label->color = color;
    label->bold = bold;
    // No text is set on the label here; SetText gets the code instead, so this builder never
    // handles the translated words.
    object->AddComponent<SetText>()->textCode = textCode;
    object->AddComponent<FitLabel>();
    return object;
}

engine::TextLabel* PlainLabel(engine::Object& parent, const std::string& name, const std::string& text,
                              engine::Vec2 size, engine::Vec2 offset, float fontSize, engine::Color color, bool bold) {
    engine::Object* object = Placed(parent, name, size, offset);
    auto* label = object->AddComponent<engine::TextLabel>();
    label->SetText(text);
    label->fontSize = fontSize;
    label->color = color;
    label->bold = bold;
    object->AddComponent<FitLabel>();
    return label;
}

engine::Button* BigButton(engine::Object& parent, const std::string& name, const std::string& text, bool isCode,
                          engine::Vec2 size, engine::Vec2 offset, engine::Color color, float fontSize) {
    engine::Object* object = Placed(parent, name, size, offset);
    auto* image = object->AddComponent<engine::Image>();
    image->color = color;
    // The radius is capped at half the height, so low buttons end in half circles: 110 high gives
    // 55, while 150 high gives 56.
    image->cornerRadius = std::min(style::kCorner * 2, size.y / 2);
    image->touchTarget = true;
    auto* button = object->AddComponent<engine::Button>();
    const engine::Vec2 labelSize{size.x - 24, size.y - 16};
    const engine::Color ink = engine::Color::White();
    // Both branches name the child "Label", so callers can find the caption without knowing which
    // kind it is.
    if (isCode) CodeLabel(*object, "Label", text, labelSize, {}, fontSize, ink);
    else PlainLabel(*object, "Label", text, labelSize, {}, fontSize, ink);
    return button;
}

}  // namespace scenes::widgets
