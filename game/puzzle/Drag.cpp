/*
 * Keeps one selection in class-wide state, so the cell that took the press and the cells the
 * pointer enters work on the same letters. A press sets both ends, OnPointerEnter moves the end,
 * and OnDrag rebuilds letterList, redraws the line and checks the word when the end has changed.
 * An accepted word resets the selection at once, so the rest of that gesture finds dragging false;
 * otherwise the release decides between a tap and a miss. Taps go through the same list and the
 * same check.
 */
#include "game/puzzle/Drag.h"

#include "engine/app/App.h"
#include "engine/services/Log.h"
#include "engine/ui/Animator.h"
#include "engine/ui/TextLabel.h"
#include "game/puzzle/LineController.h"
#include "game/puzzle/Selection.h"
#include "game/puzzle/ShellAccess.h"
#include "game/puzzle/SoupGenerator.h"
#include "game/puzzle/Timer.h"
#include "game/puzzle/WordController.h"

void Drag::OnCreate() { GetVariables(); }

// Without the board object the three references stay empty, and both a press and Select then do
// nothing on this cell.
void Drag::GetVariables() {
    engine::Object* board = engine::Find("WordSearch");
    if (!board) {
        engine::Log::Warning("The letter cell " + GetObject().Name() + " finds no WordSearch object");
        return;
    }
    wordController = board->GetComponent<WordController>();
    soupGenerator = board->GetComponent<SoupGenerator>();
    lineController = board->GetComponent<LineController>();
}

bool Drag::PositionOf(const engine::Object& letter, int& x, int& y) const {
    if (SoupGenerator::GetLetterPosition(letter, x, y)) return true;
    engine::Log::Warning("The letter cell name " + letter.Name() + " is no position x-y; the drag is ignored");
    return false;
}

// Runs on every press, but starts only a timer that is not working, so later presses leave a
// running count alone.
void Drag::StartClock() {
    SoupGenerator* generator = soupGenerator.Get();
    if (Timer* timer = generator ? generator->timer.Get() : nullptr; timer && !timer->timerWorking) timer->StartTimer();
}

// Compares squared distances, which order the same as distances. The search starts from this cell
// and replaces it only on a strictly smaller distance, so a tie keeps this cell. OnBeginDrag
// relies on that: the cell it forwards to finds itself nearest and does not forward again.
Drag* Drag::NearestTo(engine::Vec2 at) {
    SoupGenerator* generator = soupGenerator.Get();
    if (!generator) return this;
    Drag* nearest = this;
    const engine::Vec3 own = GetObject().WorldPosition();
    float best = (own.x - at.x) * (own.x - at.x) + (own.y - at.y) * (own.y - at.y);
    for (const auto& row : generator->soup) {
        for (const auto& letter : row) {
            engine::Object* cell = letter.Get();
            Drag* drag = cell ? cell->GetComponent<Drag>() : nullptr;
            if (!drag) continue;
            const engine::Vec3 p = cell->WorldPosition();
            const float d = (p.x - at.x) * (p.x - at.x) + (p.y - at.y) * (p.y - at.y);
            if (d < best) best = d, nearest = drag;
        }
    }
    return nearest;
}

void Drag::OnBeginDrag(const engine::PointerEvent& event) {
    if (SoupGenerator::endGame) return;
    // The enlarged areas overlap the neighbours, and the topmost one catches a press near a
    // cell's edge: the press belongs to the letter whose centre is nearest.
    if (Drag* nearest = NearestTo(event.position); nearest != this) {
        nearest->OnBeginDrag(event);
        return;
    }
    SoupGenerator* generator = soupGenerator.Get();
    int x = 0, y = 0;
    if (!generator || !PositionOf(GetObject(), x, y)) return;
    StartClock();
    dragging = true;
    // Both ends start on this cell while lastEndLetter is empty, so the first OnDrag already
    // builds and checks a run of one letter.
    startLetter = engine::Ref<engine::Object>(&GetObject());
    endLetter = engine::Ref<engine::Object>(&GetObject());
    pressAt = event.position;
    pressTime = engine::Time().now;
    pressMoved = false;
    if (LineController* lines = lineController.Get()) {
        lines->CreateLine();
        const engine::Vec3 at = GetObject().WorldPosition();
        lines->SetActiveLinePosition(at, at, 1);
    }
    EnableBigColliders(false);
    puzzle::PlayEffect(&AudioManager::startDragAudio);
}

void Drag::OnPointerEnter(const engine::PointerEvent&) {
    if (dragging) endLetter = engine::Ref<engine::Object>(&GetObject());
}

namespace {
// Half the cell's width, the distance from the press beyond which a press is a drag.
bool FarFromPress(const engine::Object& cell, engine::Vec2 at) {
    // Squares are compared to avoid a root: in a cell 80 wide the limit is 40, and a move of (24,
    // 32) gives 576 + 1024 = 1600, which equals 40 * 40 and so counts as far.
    const engine::Vec2 from = Drag::pressAt;
    const float half = cell.WorldRect().width / 2;
    const float dx = at.x - from.x, dy = at.y - from.y;
    return dx * dx + dy * dy >= half * half;
}
}  // namespace

void Drag::OnDrag(const engine::PointerEvent& event) {
    if (dragging && !pressMoved && FarFromPress(GetObject(), event.position)) {
        // A drag begins a selection of its own: a letter marked by a tap is let go.
        pressMoved = true;
        // pressMoved stays set for the rest of the press, so a finger that returns to its start no
        // longer makes a tap.
        ClearMark();
    }
    if (!dragging || endLetter.Get() == lastEndLetter.Get()) return;
    lastEndLetter = endLetter.Get();
    if (!GetLetterList()) return;
    AcceptSelection();
}

// On false the selection is left as it was, so a drag can go on to further cells; on true it has
// been reset.
bool Drag::AcceptSelection() {
    WordController* words = wordController.Get();
    if (!words || !words->CheckWord(GetWordText())) return false;

    SoupGenerator::wordsFound = SoupGenerator::wordsFound + 1;
    engine::Log::Info(std::to_string(SoupGenerator::wordsFound) + "/" + std::to_string(SoupGenerator::wordsToFind));
    puzzle::PlayEffect(&AudioManager::aciertoAudio);
    for (auto& letter : letterList.Get())
        if (engine::Object* cell = letter.Get())
            if (auto* animator = cell->GetComponent<engine::Animator>()) animator->SetTrigger("pop");
    // The letters pop before this, because the reset empties letterList. The end of the game comes
    // last, when no selection or mark is left.
    ResetVariables();
    ClearMark();
    if (SoupGenerator::wordsFound == SoupGenerator::wordsToFind)
        if (SoupGenerator* generator = soupGenerator.Get()) generator->EndGame();
    return true;
}

void Drag::OnEndDrag(const engine::PointerEvent& event) {
    if (!dragging) return;
    // The release point is tested too, since a press can lift far away without an OnDrag having
    // seen the move.
    const bool tap =
        !pressMoved && !FarFromPress(GetObject(), event.position) && engine::Time().now - pressTime.Get() < kTapSeconds;
    if (LineController* lines = lineController.Get()) lines->DestroyActiveLine();
    // Taken before the reset, which clears startLetter.
    engine::Object* pressed = startLetter->Get();
    ResetVariables();
    if (tap && pressed) {
        Tap(*pressed);
        return;
    }
    ClearMark();
    puzzle::PlayEffect(&AudioManager::falloAudio);
}

// Does nothing while a pointer drag is under way, because both would write the same shared
// selection.
void Drag::Select() {
    if (SoupGenerator::endGame || dragging) return;
    int x = 0, y = 0;
    if (!soupGenerator || !PositionOf(GetObject(), x, y)) return;
    StartClock();
    // The sound a press on the letter makes.
    puzzle::PlayEffect(&AudioManager::startDragAudio);
    Tap(GetObject());
}

// With a mark on (2, 2), a tap on (2, 2) removes it, a tap on (2, 5) selects the four letters
// between and including them, and a tap on (3, 7), out of line, moves the mark there. With no
// usable mark the tapped cell becomes the mark.
void Drag::Tap(engine::Object& cell) {
    engine::Object* mark = tapMark->Get();
    int xMark = 0, yMark = 0, x = 0, y = 0;
    if (!mark || !SoupGenerator::GetLetterPosition(*mark, xMark, yMark) ||
        !SoupGenerator::GetLetterPosition(cell, x, y)) {
        SetMark(&cell);
        return;
    }
    if (mark == &cell) {
        ClearMark();
        return;
    }
    if (!puzzle::IsInLine({xMark, yMark}, {x, y})) {
        SetMark(&cell);
        return;
    }
    // The second letter: the run from the mark to it, drawn and checked as a drag over it.
    ClearMark();
    // The local pointer still names the first letter after ClearMark has emptied tapMark.
    startLetter = engine::Ref<engine::Object>(mark);
    endLetter = engine::Ref<engine::Object>(&cell);
    if (LineController* lines = lineController.Get()) lines->CreateLine();
    if (GetLetterList() && AcceptSelection()) return;
    // A run that is no accepted word loses its line and its mark, so the next tap begins a new
    // selection.
    if (LineController* lines = lineController.Get()) lines->DestroyActiveLine();
    ResetVariables();
    puzzle::PlayEffect(&AudioManager::falloAudio);
}

// The old mark is hidden first, so at most one letter is marked.
void Drag::SetMark(engine::Object* cell) {
    ClearMark();
    tapMark = engine::Ref<engine::Object>(cell);
    if (engine::Object* shown = cell ? cell->FindChild(kMarkName) : nullptr) shown->SetActive(true);
}

void Drag::ClearMark() {
    if (engine::Object* cell = tapMark->Get())
        if (engine::Object* shown = cell->FindChild(kMarkName)) shown->SetActive(false);
    tapMark->Reset();
}

// Clears the list first, so a false result leaves it empty. The cells are stored from start to
// end, the order in which GetWordText joins them, and the line is drawn between the first and last
// cell of the run, not to the cell under the finger.
bool Drag::GetLetterList() {
    ClearList();
    engine::Object* start = startLetter->Get();
    engine::Object* end = endLetter->Get();
    SoupGenerator* generator = soupGenerator.Get();
    int xStart = 0, yStart = 0, xEnd = 0, yEnd = 0;
    if (!start || !end || !generator || !PositionOf(*start, xStart, yStart) || !PositionOf(*end, xEnd, yEnd))
        return false;
    const int side = static_cast<int>(generator->soup.size());
    for (const puzzle::CellPos& at : puzzle::SelectionCells({xStart, yStart}, {xEnd, yEnd}, side))
        letterList->push_back(generator->soup[static_cast<std::size_t>(at.x)][static_cast<std::size_t>(at.y)]);
    if (letterList->empty()) return false;
    engine::Object* first = letterList->front().Get();
    engine::Object* last = letterList->back().Get();
    if (LineController* lines = lineController.Get(); lines && first && last)
        lines->SetActiveLinePosition(first->WorldPosition(), last->WorldPosition(),
                                     static_cast<int>(letterList->size()));
    return true;
}

// A cell without a label adds nothing to the text.
std::string Drag::GetWordText() const {
    std::string text;
    for (const auto& letter : letterList.Get()) {
        engine::Object* cell = letter.Get();
        engine::Object* child = cell ? cell->FindChild("Text") : nullptr;
        if (auto* label = child ? child->GetComponent<engine::TextLabelBase>() : nullptr) text += label->Text();
    }
    return text;
}

void Drag::ClearList() { letterList->clear(); }

// Leaves tapMark alone: OnEndDrag calls this before Tap, which still needs the first letter.
void Drag::ResetVariables() {
    dragging = false;
    startLetter->Reset();
    endLetter->Reset();
    lastEndLetter->Reset();
    ClearList();
    EnableBigColliders(true);
}

// With false, only cells in line with this one keep their enlarged area; with true, every cell
// gets it back and this cell's position is not needed. ResetVariables therefore has to run after
// each selection, or the other areas would stay off.
void Drag::EnableBigColliders(bool enable) {
    SoupGenerator* generator = soupGenerator.Get();
    if (!generator) return;
    int x0 = 0, y0 = 0;
    if (!enable && !SoupGenerator::GetLetterPosition(GetObject(), x0, y0)) return;
    const auto& soup = generator->soup;
    for (std::size_t i = 0; i < soup.size(); ++i) {
        for (std::size_t j = 0; j < soup[i].size(); ++j) {
            engine::Object* cell = soup[i][j].Get();
            Drag* drag = cell ? cell->GetComponent<Drag>() : nullptr;
            engine::Image* area = drag ? drag->bigCollider.Get() : nullptr;
            if (!area) continue;
            const bool inLine = puzzle::IsInLine({x0, y0}, {static_cast<int>(i), static_cast<int>(j)});
            area->SetEnabled(enable || inLine);
        }
    }
}
