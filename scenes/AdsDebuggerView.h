#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerEvent.h"

namespace engine {
class Object;
class TextLabelBase;
class TextLabel;
}  // namespace engine

namespace scenes {

// Draws the ads debugger's tagged text as readable rows: each line in the colours of its
// tags, long lines wrapped, the newest at the bottom. A vertical drag over the panel scrolls
// back through older lines; new lines keep the view where it is unless it shows the newest.
class AdsDebuggerView final : public engine::Behaviour, public engine::DragHandler {
public:
    static constexpr int kRuns = 6;  // coloured runs a row can show

    engine::Ref<engine::TextLabelBase> source;  // the debugger's text, never drawn itself
    engine::Ref<engine::Object> rowsParent;     // where the rows go (this object when none)
    float width = 1000;                         // of a row, canvas units
    float rowHeight = 40;
    float fontSize = 30;
    int rows = 18;

    // Lines scrolled back from the newest.
    int ScrollBack() const { return scrollBack_; }
    void Scroll(int lines);

    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& /*event*/) override {}

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    struct Row {
        engine::Object* object = nullptr;
        std::vector<engine::TextLabel*> runs;
    };
    void Rebuild();

    std::vector<Row> rows_;
    unsigned shownRevision_ = ~0u;
    int lineCount_ = 0;
    int scrollBack_ = 0;
    bool dirty_ = true;
    float dragAnchor_ = 0;
};

}  // namespace scenes
