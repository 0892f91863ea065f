#include "scenes/AdsDebuggerView.h"

#include <algorithm>

#include "engine/app/App.h"
#include "engine/core/Object.h"
#include "engine/services/Utf8.h"
#include "engine/ui/TextLabel.h"
#include "scenes/ColorTags.h"

namespace scenes {

namespace {
struct Piece {
    std::string text;
    engine::Color color;
    float x;
};
using DisplayRow = std::vector<Piece>;

// The width of `text` with its trailing blanks, which a measure of the text alone may drop.
float Measure(const std::string& text, float fontSize) {
    engine::Platform& platform = engine::App::Current().GetPlatform();
    return platform.TextWidth(text + "|", fontSize, false) - platform.TextWidth("|", fontSize, false);
}

// The rows one line takes at `width`: runs are cut between code points where they overflow.
std::vector<DisplayRow> Wrap(const std::vector<ColoredRun>& runs, float width, float fontSize, int maxRuns) {
    std::vector<DisplayRow> rows(1);
    float x = 0;
    for (const ColoredRun& run : runs) {
        std::u32string rest = engine::Utf8::Decode(run.text);
        while (!rest.empty()) {
            std::size_t fit = rest.size();
            while (fit > 0 && x + Measure(engine::Utf8::Encode(rest.substr(0, fit)), fontSize) > width) --fit;
            if (fit == 0 && x == 0) fit = 1;  // a single glyph wider than the row still shows
            if (fit > 0 && static_cast<int>(rows.back().size()) < maxRuns) {
                const std::string piece = engine::Utf8::Encode(rest.substr(0, fit));
                rows.back().push_back({piece, run.color, x});
                // A little room after each run: glyphs drawn small come out a touch wider
                // than their measure at the font's size.
                x += Measure(piece, fontSize) + fontSize * 0.15f;
                rest.erase(0, fit);
            }
            if (!rest.empty()) {
                rows.emplace_back();
                x = 0;
            }
        }
    }
    return rows;
}
}  // namespace

void AdsDebuggerView::OnCreate() {
    engine::Object& parent = rowsParent ? *rowsParent : GetObject();
    for (int i = 0; i < rows; ++i) {
        Row row;
        row.object = parent.CreateChild("Row");
        // Row 0 at the bottom, upwards from there.
        row.object->rect.Place({0, 0}, {width, rowHeight}, {0, static_cast<float>(i) * rowHeight}, {0, 0});
        for (int r = 0; r < kRuns; ++r) {
            engine::Object* run = row.object->CreateChild("Run");
            run->rect.Place({0, 0.5f}, {width, rowHeight}, {}, {0, 0.5f});
            auto* label = run->AddComponent<engine::TextLabel>();
            label->align = engine::TextAlign::Left;
            label->fontSize = fontSize;
            label->bold = false;
            row.runs.push_back(label);
        }
        rows_.push_back(row);
    }
}

void AdsDebuggerView::OnFrame() {
    if (source && source->Revision() != shownRevision_) dirty_ = true;
    if (dirty_) Rebuild();
}

void AdsDebuggerView::Scroll(int lines) {
    scrollBack_ = std::clamp(scrollBack_ + lines, 0, std::max(0, lineCount_ - 1));
    dirty_ = true;
}

void AdsDebuggerView::OnBeginDrag(const engine::PointerEvent& event) { dragAnchor_ = event.position.y; }

void AdsDebuggerView::OnDrag(const engine::PointerEvent& event) {
    // Dragging down pulls older lines into view.
    const int lines = static_cast<int>((dragAnchor_ - event.position.y) / rowHeight);
    if (lines == 0) return;
    Scroll(lines);
    dragAnchor_ -= static_cast<float>(lines) * rowHeight;
}

void AdsDebuggerView::Rebuild() {
    dirty_ = false;
    std::vector<std::string> lines;
    if (source) {
        shownRevision_ = source->Revision();
        const std::string& text = source->Text();
        std::size_t from = 0;
        while (from < text.size()) {
            std::size_t end = text.find('\n', from);
            if (end == std::string::npos) end = text.size();
            lines.push_back(text.substr(from, end - from));
            from = end + 1;
        }
    }
    lineCount_ = static_cast<int>(lines.size());
    scrollBack_ = std::clamp(scrollBack_, 0, std::max(0, lineCount_ - 1));
    // Fill the rows from the bottom with the newest lines shown, older ones above them.
    std::vector<DisplayRow> shown;
    for (int i = lineCount_ - 1 - scrollBack_; i >= 0 && static_cast<int>(shown.size()) < rows; --i) {
        auto wrapped =
            Wrap(ParseColorTags(lines[static_cast<std::size_t>(i)], engine::Color::White()), width, fontSize, kRuns);
        for (auto it = wrapped.rbegin(); it != wrapped.rend() && static_cast<int>(shown.size()) < rows; ++it)
            shown.push_back(*it);
    }
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        const DisplayRow* row = r < shown.size() ? &shown[r] : nullptr;
        for (std::size_t k = 0; k < rows_[r].runs.size(); ++k) {
            engine::TextLabel* label = rows_[r].runs[k];
            if (row && k < row->size()) {
                label->SetText((*row)[k].text);
                label->color = (*row)[k].color;
                label->GetObject().rect.position.x = (*row)[k].x;
            } else if (!label->Text().empty()) {
                label->SetText("");
            }
        }
    }
}

}  // namespace scenes
