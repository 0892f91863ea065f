#include "game/puzzle/SpawnOnEnable.h"

#include "engine/core/Object.h"
#include "engine/ui/Animator.h"

void SpawnOnEnable::OnEnable() { StartSequence(Play()); }

engine::Sequence SpawnOnEnable::Play() {
    auto* animator = GetObject().GetComponent<engine::Animator>();
    if (!animator) co_return;
    if (delay > 0) co_await engine::WaitSeconds(delay);
    animator->SetTrigger(trigger);
    // A decoration that has gone off the screen for good would wake a resting loop for
    // nothing: a scene gives such a one a time to stop.
    for (double repeated = repeatEvery; repeatEvery > 0 && (repeatFor <= 0 || repeated <= repeatFor);
         repeated += repeatEvery) {
        co_await engine::WaitSeconds(repeatEvery);
        animator->SetTrigger(repeatTrigger);
    }
}
