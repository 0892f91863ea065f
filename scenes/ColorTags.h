#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace scenes {

// A stretch of text in one colour.
struct ColoredRun {
    std::string text;
    engine::Color color;
    friend bool operator==(const ColoredRun&, const ColoredRun&) = default;
};

// Splits a line with <color=…> … </color> tags into coloured runs: the tags are read, not
// shown. A colour is "#RRGGBB", "#RRGGBBAA" or a name (white, black, red, green, blue,
// yellow, cyan, magenta, orange, grey); tags nest; text outside every tag has `base`. A tag
// that cannot be read stays in the text as it was written.
std::vector<ColoredRun> ParseColorTags(const std::string& line, engine::Color base);

// The colour of a tag's value, or none.
std::optional<engine::Color> ParseTagColor(const std::string& value);

}  // namespace scenes
