#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"
#include "game/gate/GateQuestions.h"
#include "game/texts/LanguageCode.h"

// The parental gate: every way out of the game (a link, the store, an ad's page) and every
// choice meant for a grown-up (the privacy form) asks it first. It shows a small window with
// a question in words that needs a grown-up's arithmetic ("What is thirteen times four?"),
// answered on a number pad; the question changes at every showing. A wrong answer keeps it
// shut for kLockSeconds. A single instance, on the persistent managers' object.
//
//     ParentalGate::Ask([self] { if (self) self->OpenTheStore(); });
class ParentalGate final : public engine::Behaviour {
public:
    static inline engine::ClassWide<engine::Ref<ParentalGate>> Instance{};
    // On in the shipped game; off (--parental-gate off) every Ask passes at once.
    static inline engine::ClassWide<bool> enabled{true};

    static constexpr double kLockSeconds = 30;

    // Set up in the scene: the window (hidden until asked), the question's two lines, the
    // typed answer, the number pad and the line shown instead of it while the gate is shut.
    engine::Ref<engine::Object> window;
    std::array<engine::Ref<engine::TextLabel>, 2> questionLines;
    engine::Ref<engine::TextLabel> answerLabel;
    engine::Ref<engine::Object> pad;
    engine::Ref<engine::TextLabel> waitLabel;

    // Asks a grown-up: `passed` runs once the right answer is given; `closed` (if any) when
    // the gate is closed instead. With the gate off, `passed` runs at once. Without a gate
    // in the game nothing passes: one warning, and `closed` runs.
    static void Ask(std::function<void()> passed, std::function<void()> closed = {});

    // The window is on screen (asking, or shut after a wrong answer).
    bool IsOpen() const;
    // A wrong answer was given less than kLockSeconds ago.
    bool IsLocked() const;
    double LockSecondsLeft() const;
    // The question on screen, its two lines joined by a space, and its answer.
    std::string QuestionText() const;
    int ExpectedAnswer() const;
    int QuestionIndex() const { return question_; }
    // Shows question `index` of the table (a test measures every one).
    void ShowQuestion(int index);

    // The window's controls.
    void PressDigit(int digit);
    void PressClear();
    void PressOk();
    void Close();

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void Open(std::function<void()> passed, std::function<void()> closed);
    void ShowState();
    void ApplyQuestion();
    std::string TextOf(const std::string& code) const;
    void Finish(bool passed);

    std::function<void()> passed_;
    std::function<void()> closed_;
    gate::GateEntry typed_;
    int question_ = -1;
    double lockedUntil_ = -1;
    int shownWait_ = -1;  // the seconds the wait line shows
    bool showingPad_ = true;
    Texts::LanguageCode language_ = Texts::LanguageCode::UNSET;
};
