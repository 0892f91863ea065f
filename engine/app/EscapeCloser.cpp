/*
 * Tries the pairs in list order until one button accepts a press, so earlier pairs take priority
 * when several windows are open.
 */
#include "engine/app/EscapeCloser.h"

#include "engine/app/App.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace engine {

bool EscapeCloser::CloseOpenWindow(App& app, const Pairs& escapeCloses) {
    for (const auto& [windowName, buttonName] : escapeCloses) {
        Object* window = app.Scenes().FindActive(windowName);
        if (!window) continue;
        Object* close = window->FindDescendant(buttonName);
        // A match that is hidden inside the window is also replaced by the scene-wide search.
        if (!close || !close->ActiveInHierarchy()) close = app.Scenes().FindActive(buttonName);
        auto* button = close ? close->GetComponent<Button>() : nullptr;
        // A refused press moves on to the next pair.
        if (button && button->Press()) return true;
    }
    return false;
}

}  // namespace engine
