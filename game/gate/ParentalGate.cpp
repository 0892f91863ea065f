/*
 * Holds back an action until a multiplication question is answered. Ask hands two callbacks to the
 * one registered gate; Open stores them, draws a question and shows the window, and the Press
 * methods edit or judge the typed digits. Finish ends a request by running at most one of its
 * callbacks. A wrong answer sets lockedUntil_, from which IsLocked derives the state that
 * ShowState puts on screen. OnFrame handles what no key press triggers: the countdown, the new
 * question after it and a change of language.
 */
#include "game/gate/ParentalGate.h"

#include <cmath>
#include <utility>

#include "engine/app/App.h"
#include "engine/services/Log.h"
#include "game/gate/GateQuestions.h"
#include "game/shell/GameManager.h"
#include "game/texts/GameTextsContainer.h"

namespace {
// Waking exactly on the change could still round up to the old number.
constexpr double kWakeMargin = 1e-3;  // seconds past the wait line's change
}  // namespace

void ParentalGate::Ask(std::function<void()> passed, std::function<void()> closed) {
    if (!enabled) {
        if (passed) passed();
        return;
    }
    ParentalGate* gate = Instance->Get();
    if (!gate || !gate->window) {
        engine::Log::Warning("No parental gate to ask a grown-up; the way out stays closed");
        if (closed) closed();
        return;
    }
    gate->Open(std::move(passed), std::move(closed));
}

void ParentalGate::OnCreate() {
    // A later copy of the managers is removed at once; the first gate keeps serving.
    if (!Instance->Get()) Instance = engine::Ref<ParentalGate>(this);
}

void ParentalGate::OnDestroy() {
    // A later copy never registered itself, so its removal must not unregister the gate in use.
    if (Instance->Get() == this) Instance = engine::Ref<ParentalGate>();
}

void ParentalGate::Open(std::function<void()> passed, std::function<void()> closed) {
    // A gate asked again while open answers the earlier caller as closed.
    if (IsOpen()) Finish(false);
    // Stored only after an earlier request is finished, since Finish empties both. lockedUntil_ is
    // left alone, so closing the gate and asking again does not shorten the wait.
    passed_ = std::move(passed);
    closed_ = std::move(closed);
    typed_.Clear();
    question_ = gate::DrawQuestion(question_, engine::Rng());
    language_ = Texts::LanguageCode::UNSET;
    shownWait_ = -1;
    if (engine::Object* shown = window.Get()) shown->SetActive(true);
    ShowState();
    engine::Log::Info("Parental gate: asking a grown-up: " + (IsLocked() ? std::string("(shut)") : QuestionText()));
}

// The window's active flag is the only record of being open; without a window the gate counts as
// closed.
bool ParentalGate::IsOpen() const {
    const engine::Object* shown = window.Get();
    return shown && shown->ActiveSelf();
}

bool ParentalGate::IsLocked() const { return LockSecondsLeft() > 0; }

double ParentalGate::LockSecondsLeft() const {
    // Below 0 means that no wrong answer has been given yet.
    if (lockedUntil_ < 0) return 0;
    return std::max(0.0, lockedUntil_ - engine::Time().now);
}

std::string ParentalGate::QuestionText() const {
    if (question_ < 0) return {};
    const std::vector<std::string> lines = gate::QuestionLines(
        gate::GateQuestions()[static_cast<std::size_t>(question_)], [this](const std::string& c) { return TextOf(c); });
    return lines[0] + " " + lines[1];
}

int ParentalGate::ExpectedAnswer() const {
    return question_ < 0 ? -1 : gate::GateQuestions()[static_cast<std::size_t>(question_)].Answer();
}

void ParentalGate::ShowQuestion(int index) {
    if (index < 0 || index >= static_cast<int>(gate::GateQuestions().size())) return;
    question_ = index;
    language_ = Texts::LanguageCode::UNSET;
    ApplyQuestion();
}

void ParentalGate::PressDigit(int digit) {
    if (!IsOpen() || IsLocked() || !typed_.Digit(digit)) return;
    ShowState();
}

void ParentalGate::PressClear() {
    if (!IsOpen() || IsLocked()) return;
    typed_.Clear();
    ShowState();
}

void ParentalGate::PressOk() {
    // An empty entry is not judged, so OK on it does not start the wait.
    if (!IsOpen() || IsLocked() || typed_.Empty()) return;
    if (typed_.Matches(ExpectedAnswer())) {
        engine::Log::Info("Parental gate: passed");
        Finish(true);
        return;
    }
    engine::Log::Info("Parental gate: wrong answer; shut for " + std::to_string(static_cast<int>(kLockSeconds)) + " s");
    // The window stays open and both callbacks are kept, so the same request can still pass after
    // the wait.
    lockedUntil_ = engine::Time().now + kLockSeconds;
    typed_.Clear();
    ShowState();
}

void ParentalGate::Close() {
    if (!IsOpen()) return;
    engine::Log::Info("Parental gate: closed");
    Finish(false);
}

void ParentalGate::Finish(bool passed) {
    if (engine::Object* shown = window.Get()) shown->SetActive(false);
    typed_.Clear();
    // Both are moved out before either runs. A callback that calls Ask again finds the window
    // hidden and the members empty, and the callbacks it stores are not wiped afterwards.
    std::function<void()> pass = std::exchange(passed_, nullptr);
    std::function<void()> close = std::exchange(closed_, nullptr);
    if (passed) {
        if (pass) pass();
    } else if (close) {
        close();
    }
}

void ParentalGate::OnFrame() {
    if (!IsOpen()) return;
    const bool locked = IsLocked();
    // The wait is over: a new question.
    if (!locked && !showingPad_) {
        // showingPad_ is still false from the last locked ShowState. The ShowState call below sets
        // it to true, so this draw happens once per wait.
        question_ = gate::DrawQuestion(question_, engine::Rng());
        language_ = Texts::LanguageCode::UNSET;
    }
    const GameManager* manager = GameManager::Instance->Get();
    // UNSET marks the question lines as out of date. During the wait a new language appears with
    // the next change of number, since ShowState reads the wait text again.
    if (!locked && manager && manager->language_ != language_) language_ = Texts::LanguageCode::UNSET;
    if (locked && static_cast<int>(std::ceil(LockSecondsLeft())) != shownWait_) ShowState();
    else if (!locked && (!showingPad_ || language_ == Texts::LanguageCode::UNSET)) ShowState();
}

void ParentalGate::ShowState() {
    // Read once, so that the pad, the answer, the question and the wait line all switch on the
    // same value.
    const bool locked = IsLocked();
    showingPad_ = !locked;
    if (engine::Object* keys = pad.Get()) keys->SetActive(!locked);
    if (engine::TextLabel* answer = answerLabel.Get()) {
        answer->GetObject().SetActive(!locked);
        const std::string shown = typed_.Empty() ? "?" : typed_.Typed();
        if (answer->Text() != shown) answer->SetText(shown);
    }
    for (const auto& line : questionLines)
        if (engine::TextLabel* label = line.Get()) label->GetObject().SetActive(!locked);
    if (engine::TextLabel* wait = waitLabel.Get()) {
        wait->GetObject().SetActive(locked);
        const double left = locked ? LockSecondsLeft() : kLockSeconds;
        // Rounded up, so the line does not reach 0 while the gate is shut. With 29.4 s left it
        // shows 30, and the wake below is due after 29.4 - 29 = 0.4 s plus the margin, when it
        // turns to 29.
        shownWait_ = static_cast<int>(std::ceil(left));
        std::string text = TextOf("gate_wait");
        if (const std::size_t at = text.find("{s}"); at != std::string::npos)
            text.replace(at, 3, std::to_string(shownWait_));
        if (wait->Text() != text) wait->SetText(text);
        // A resting desktop sleeps until something is due: wake it when the number changes.
        if (locked) Schedule(left - (shownWait_ - 1) + kWakeMargin, [] {});
    }
    if (!locked) ApplyQuestion();
}

void ParentalGate::ApplyQuestion() {
    if (question_ < 0) return;
    const GameManager* manager = GameManager::Instance->Get();
    // Remembers which language the lines were drawn in, for OnFrame to compare with the manager's.
    language_ = manager ? manager->language_ : Texts::LanguageCode::EN;
    const std::vector<std::string> lines = gate::QuestionLines(
        gate::GateQuestions()[static_cast<std::size_t>(question_)], [this](const std::string& c) { return TextOf(c); });
    for (std::size_t i = 0; i < questionLines.size(); ++i)
        if (engine::TextLabel* label = questionLines[i].Get())
            if (label->Text() != lines[i]) label->SetText(lines[i]);
}

std::string ParentalGate::TextOf(const std::string& code) const {
    const GameManager* manager = GameManager::Instance->Get();
    const GameTextsContainer* container = manager ? manager->textsContainer_.Get() : nullptr;
    // Without texts the code itself comes back, so a label shows "gate_q1" rather than nothing.
    if (!container || !container->texts_) return code;
    return container->texts_->GetText(manager->language_, code);
}
