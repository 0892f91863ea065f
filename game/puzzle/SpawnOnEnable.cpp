/*
 * Starts a sequence that fires the first trigger once, then loops on the second at a fixed
 * interval; without an animator it ends before any wait.
 */
#include "game/puzzle/SpawnOnEnable.h"

#include "engine/core/Object.h"
#include "engine/ui/Animator.h"

void SpawnOnEnable::OnEnable() { StartSequence(Play()); }

engine::Sequence SpawnOnEnable::Play() {
    auto* animator = GetObject().GetComponent<engine::Animator>();
    if (!animator) co_return;
    if (delay > 0) co_await engine::WaitSeconds(delay);
    animator->SetTrigger(trigger);
    while (repeatEvery > 0) {
        co_await engine::WaitSeconds(repeatEvery);
        animator->SetTrigger(repeatTrigger);
    }
}
