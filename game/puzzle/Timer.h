#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"

// The clock of the current board: counts up from the first drag, in minutes and seconds.
class Timer final : public engine::Behaviour {
public:
    // Set up in the scene.
    engine::Ref<engine::TextLabel> minutesText;
    engine::Ref<engine::TextLabel> secondsText;

    double actualTime = 0;  // seconds since the clock started
    double timeStart = 0;   // game time when the clock started or was last reset
    engine::SequenceHandle updateTimer;
    bool timerWorking = false;

    void StartTimer();
    void StopTimer();
    void ResetTimer();

protected:
    void OnCreate() override;

private:
    engine::Sequence UpdateTimer();
    void Show(long long seconds);
};
