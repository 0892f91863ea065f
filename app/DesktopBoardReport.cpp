/*
 * Watches the board after each frame and logs it once it can be played. Until then AfterFrame
 * returns early at the first condition not met and tries again on the next frame. When all hold,
 * it remembers the board object in reported_ and writes the whole report at once; later frames
 * with the same object only look for hint marks. Positions in the log go through At, so they share
 * one coordinate system.
 */
#include "app/DesktopBoardReport.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/puzzle/SoupGenerator.h"
#include "game/puzzle/WordController.h"

namespace app {

namespace {
// Null when the cell has no "Text" child or that child has no label.
const engine::TextLabelBase* CellLabel(const engine::Object& cell) {
    const engine::Object* text = cell.FindChild("Text");
    return text ? text->GetComponent<engine::TextLabelBase>() : nullptr;
}

// Climbs from the target to its ancestors, since the object that takes the touch may be a child of
// the cell. A null target gives false.
bool Inside(const engine::Object* target, const engine::Object& cell) {
    for (; target; target = target->Parent())
        if (target == &cell) return true;
    return false;
}
}  // namespace

std::string DesktopBoardReport::At(engine::App& app, const engine::Object& object) const {
    // From canvas to screen pixels to window points, then rounded: 80.6,200.2 is logged as 81,200.
    const engine::Vec2 point = toWindow_(app.CanvasToScreen(object.WorldRect().Center()));
    return std::to_string(std::lround(point.x)) + "," + std::to_string(std::lround(point.y));
}

void DesktopBoardReport::ReportHint(engine::App& app, const SoupGenerator& generator) {
    for (const auto& column : generator.soup)
        for (const auto& ref : column) {
            engine::Object* cell = ref.Get();
            const engine::Object* mark = cell ? cell->FindChild(Word::kHintMarkName) : nullptr;
            // A mark stays active over many frames; remembering the last cell logged keeps it from
            // being logged on each of them.
            if (!mark || !mark->ActiveSelf() || hinted_ == cell) continue;
            hinted_ = cell;
            engine::Log::Info("Hint on " + cell->Name() + " at " + At(app, *cell));
        }
}

void DesktopBoardReport::AfterFrame(engine::App& app) {
    engine::Object* board = app.Scenes().FindActive("WordSearch");
    if (board && reported_ == board) {
        if (auto* generator = board->GetComponent<SoupGenerator>()) ReportHint(app, *generator);
        return;
    }
    if (!board) return;
    auto* generator = board->GetComponent<SoupGenerator>();
    auto* controller = board->GetComponent<WordController>();
    if (!generator || !controller || generator->soup.empty() || controller->words.empty()) return;
    // A word list still shorter than the number to find means the board is not complete yet.
    if (static_cast<int>(controller->words.size()) != SoupGenerator::wordsToFind.Get()) return;

    // Ready once every cell shows its letter and is the one that a press on it reaches.
    const std::size_t side = generator->soup.size();
    for (const auto& column : generator->soup) {
        // Demands a square board, which also keeps every soup[x][y] read below within range.
        if (column.size() != side) return;
        for (const auto& ref : column) {
            engine::Object* cell = ref.Get();
            const engine::TextLabelBase* label = cell ? CellLabel(*cell) : nullptr;
            if (!label || label->Text().empty() || label->Text() == "-" || !cell->ActiveInHierarchy()) return;
            // Anything lying over a cell that takes the touch instead, such as a window, puts off
            // the report.
            if (!Inside(app.Input().TouchTargetAt(cell->WorldRect().Center()), *cell)) return;
        }
    }
    reported_ = board;
    const std::string size = std::to_string(side) + "x" + std::to_string(side);
    engine::Log::Info("Board " + size + " ready");
    for (std::size_t x = 0; x < side; ++x) {
        std::string row = "Board row " + std::to_string(x) + ":";
        // The label needs no null check here: the loop above has just returned if any cell lacked
        // one.
        for (std::size_t y = 0; y < side; ++y) row += " " + CellLabel(*generator->soup[x][y].Get())->Text();
        engine::Log::Info(row);
    }
    for (const Word& word : controller->words) {
        std::string line = "Board word " + word.wordText + ":";
        for (const auto& letter : word.Letters)
            if (engine::Object* cell = letter.Get()) line += " " + cell->Name() + "@" + At(app, *cell);
        engine::Log::Info(line);
    }
    for (engine::Object* object : app.GetWorld().DrawOrder()) {
        auto* button = object->GetComponent<engine::Button>();
        if (button && button->IsActiveAndEnabled() && button->interactable)
            engine::Log::Info("Board button " + object->Name() + " at " + At(app, *object));
    }
}

}  // namespace app
