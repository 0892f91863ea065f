#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerEvent.h"
#include "engine/ui/Image.h"

class LineController;
class SoupGenerator;
class WordController;

// Turns the pointer events of a letter cell into the one shared selection: a straight run
// from the cell where the drag began towards the cell under the finger, checked against the
// word list each time the finger reaches a new cell. A tap (a press that moves less than half
// a cell and lifts within kTapSeconds) marks its letter instead; a tap on a second letter in
// line with the mark selects the run between them, checked as a drag over it is.
class Drag final : public engine::Behaviour, public engine::DragHandler, public engine::PointerEnterHandler {
public:
    engine::Ref<WordController> wordController;
    engine::Ref<SoupGenerator> soupGenerator;
    engine::Ref<LineController> lineController;
    // The enlarged touch area, part of the letter template.
    engine::Ref<engine::Image> bigCollider;

    // The selection, shared by every cell.
    static inline engine::ClassWide<bool> dragging{false};
    static inline engine::ClassWide<engine::Ref<engine::Object>> startLetter{};
    static inline engine::ClassWide<engine::Ref<engine::Object>> endLetter{};
    static inline engine::ClassWide<engine::Ref<engine::Object>> lastEndLetter{};
    static inline engine::ClassWide<std::vector<engine::Ref<engine::Object>>> letterList{};

    // The letter a tap marked as the first of a selection; none when no letter is marked.
    static inline engine::ClassWide<engine::Ref<engine::Object>> tapMark{};
    // Where and when the press under way went down (canvas units, game time), and whether it
    // has moved half a cell from there, which makes it a drag.
    static inline engine::ClassWide<engine::Vec2> pressAt{};
    static inline engine::ClassWide<double> pressTime{0.0};
    static inline engine::ClassWide<bool> pressMoved{false};
    static constexpr double kTapSeconds = 0.6;
    // The name of the cell's child that shows the tap mark.
    static constexpr const char* kMarkName = "Mark";

    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& event) override;
    void OnPointerEnter(const engine::PointerEvent& event) override;

    // A tap on this cell without the pointer (the keyboard): marks it, or selects the run from
    // the mark to it. Ignored while the end sequence runs; starts the clock like a press.
    void Select();
    // The marked letter loses its mark.
    static void ClearMark();

protected:
    void OnCreate() override;

private:
    void GetVariables();
    bool GetLetterList();
    std::string GetWordText() const;
    void ClearList();
    void ResetVariables();
    void EnableBigColliders(bool enable);
    bool PositionOf(const engine::Object& letter, int& x, int& y) const;
    void StartClock();
    Drag* NearestTo(engine::Vec2 at);
    void Tap(engine::Object& cell);
    // Checks the selection in letterList; a word is accepted as a drag accepts it.
    bool AcceptSelection();
    static void SetMark(engine::Object* cell);
};
