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
// word list each time the finger reaches a new cell.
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

    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& event) override;
    void OnPointerEnter(const engine::PointerEvent& event) override;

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
};
