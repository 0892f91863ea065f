/*
 * Polls the clock setting every frame and switches only the parts whose state differs.
 */
#include "game/puzzle/ClockSwitch.h"

#include "game/puzzle/PlayOptions.h"

void ClockSwitch::OnFrame() {
    const bool shown = puzzle::ClockShown();
    for (auto& part : clockParts)
        if (engine::Object* object = part.Get(); object && object->ActiveSelf() != shown) object->SetActive(shown);
}
