/*
 * Turns one line of tagged text into coloured runs in a single left-to-right scan. A stack holds
 * the colours in force: its bottom is the base colour, an opening tag pushes and a closing tag
 * pops, so text after a nested tag returns to the surrounding colour. All text reaches the result
 * through Add, so no run is empty and neighbouring runs differ in colour.
 */
#include "scenes/ColorTags.h"

#include <cctype>
#include <map>

namespace scenes {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Merging matters because the scan delivers text in pieces: "a<b" arrives as "a", "<" and "b" but
// comes out as one run.
void Add(std::vector<ColoredRun>& runs, const std::string& text, engine::Color color) {
    if (text.empty()) return;
    if (!runs.empty() && runs.back().color == color) runs.back().text += text;
    else runs.push_back({text, color});
}
}  // namespace

std::optional<engine::Color> ParseTagColor(const std::string& value) {
    static const std::map<std::string, engine::Color> names = {
        {"white", engine::Color::Rgb255(255, 255, 255)}, {"black", engine::Color::Rgb255(0, 0, 0)},
        {"red", engine::Color::Rgb255(255, 0, 0)},       {"green", engine::Color::Rgb255(0, 128, 0)},
        {"blue", engine::Color::Rgb255(0, 0, 255)},      {"yellow", engine::Color::Rgb255(255, 235, 4)},
        {"cyan", engine::Color::Rgb255(0, 255, 255)},    {"magenta", engine::Color::Rgb255(255, 0, 255)},
        {"orange", engine::Color::Rgb255(255, 165, 0)},  {"grey", engine::Color::Rgb255(128, 128, 128)},
        {"gray", engine::Color::Rgb255(128, 128, 128)}};
    if (auto it = names.find(value); it != names.end()) return it->second;
    if (value.size() != 7 && value.size() != 9) return std::nullopt;
    if (value[0] != '#') return std::nullopt;
    // Alpha starts opaque for the seven-character form. "#FF8000" fills channels 0 to 2 with 255,
    // 128 and 0; nine characters also replace the 255.
    int channels[4] = {0, 0, 0, 255};
    for (std::size_t i = 1; i < value.size(); i += 2) {
        const int high = HexDigit(value[i]), low = HexDigit(value[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        channels[(i - 1) / 2] = high * 16 + low;
    }
    return engine::Color::Rgb255(channels[0], channels[1], channels[2], channels[3]);
}

std::vector<ColoredRun> ParseColorTags(const std::string& line, engine::Color base) {
    static const std::string open = "<color=", close = "</color>";
    std::vector<ColoredRun> runs;
    std::vector<engine::Color> stack{base};
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t tag = line.find('<', at);
        if (tag == std::string::npos) {
            Add(runs, line.substr(at), stack.back());
            break;
        }
        Add(runs, line.substr(at, tag - at), stack.back());
        // The base colour is never popped, so stack.back() stays valid; a closing tag with nothing
        // open falls through and is shown as text.
        if (line.compare(tag, close.size(), close) == 0 && stack.size() > 1) {
            stack.pop_back();
            at = tag + close.size();
            continue;
        }
        if (line.compare(tag, open.size(), open) == 0) {
            const std::size_t end = line.find('>', tag);
            std::string value = end == std::string::npos ? "" : line.substr(tag + open.size(), end - tag - open.size());
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            if (auto color = ParseTagColor(value)) {
                stack.push_back(*color);
                at = end + 1;
                continue;
            }
        }
        // Only the "<" is consumed, so a readable tag later in the same text is still found.
        Add(runs, "<", stack.back());
        at = tag + 1;
    }
    return runs;
}

}  // namespace scenes
