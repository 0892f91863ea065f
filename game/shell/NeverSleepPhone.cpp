/*
 * Sets the device's sleep timeout on the first enabling and ignores later ones.
 */
#include "game/shell/NeverSleepPhone.h"

#include "engine/app/App.h"

void NeverSleepPhone::OnEnable() {
    if (done_) return;
    done_ = true;
    engine::Device().sleepTimeout = -1;
}
