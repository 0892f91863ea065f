#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

// What every kind of text label shares: the text, its look and its measure.
class TextLabelBase : public Component {
public:
    const std::string& Text() const { return text_; }
    void SetText(std::string text) {
        text_ = std::move(text);
        ++revision_;
    }
    // Bumped on each change of the text, so a renderer can keep what it drew.
    unsigned Revision() const { return revision_; }

    float fontSize = 48;
    Color color = Color::Rgb255(32, 32, 32);
    bool bold = false;
    TextAlign align = TextAlign::Center;

    // The width the text needs at its size and font, in canvas units.
    float PreferredWidth() const;

protected:
    TextLabelBase() = default;

private:
    std::string text_;
    unsigned revision_ = 0;
};

// The basic interface label.
class TextLabel final : public TextLabelBase {};
// The rich interface label.
class RichTextLabel final : public TextLabelBase {};
// Rich text placed in the world, outside the interface canvas.
class WorldTextLabel final : public TextLabelBase {};

}  // namespace engine
