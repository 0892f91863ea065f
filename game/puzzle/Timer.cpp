#include "game/puzzle/Timer.h"

#include <cmath>

#include "engine/app/App.h"
#include "game/puzzle/TimerDisplay.h"

namespace {
// The ticks land on whole seconds of game time, which sums frame times; this keeps a sum a
// hair below a whole second from showing the second before.
constexpr double kTickTolerance = 1e-6;
}  // namespace

void Timer::OnCreate() { ResetTimer(); }

void Timer::ResetTimer() {
    timeStart = engine::Time().now;
    actualTime = 0;
    StopSequence(updateTimer);
    if (engine::TextLabel* minutes = minutesText.Get()) minutes->SetText("00");
    if (engine::TextLabel* seconds = secondsText.Get()) seconds->SetText("00");
    timerWorking = false;
}

void Timer::StartTimer() {
    ResetTimer();
    updateTimer = StartSequence(UpdateTimer());
}

void Timer::StopTimer() {
    StopSequence(updateTimer);
    timerWorking = false;
}

engine::Sequence Timer::UpdateTimer() {
    timerWorking = true;
    while (true) {
        actualTime = engine::Time().now - timeStart;
        Show(static_cast<long long>(std::floor(actualTime + kTickTolerance)));
        co_await engine::WaitSeconds(1);
    }
}

void Timer::Show(long long seconds) {
    if (engine::TextLabel* minutes = minutesText.Get()) minutes->SetText(puzzle::MinutesField(seconds));
    if (engine::TextLabel* secondsLabel = secondsText.Get()) secondsLabel->SetText(puzzle::SecondsField(seconds));
}
