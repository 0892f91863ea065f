/*
 * Keeps a saved count of starts that goes up once a run and back to zero when a board takes input.
 */
#include "game/ads/StartGuard.h"

#include <climits>

#include "engine/app/App.h"

namespace Vantorel {

bool StartGuard::CountStart() {
    if (counted_) return useShipped_;
    counted_ = true;
    engine::PreferenceStore& prefs = engine::Prefs();
    const int unfinished = prefs.GetInt(PP_UNFINISHED_STARTS, 0);
    useShipped_ = unfinished >= 2;
    // A stored 2 answers true and is saved as 3; INT_MAX stays as it is, because adding one would
    // overflow.
    prefs.SetInt(PP_UNFINISHED_STARTS, unfinished < INT_MAX ? unfinished + 1 : unfinished);
    prefs.Save();
    return useShipped_;
}

void StartGuard::FirstBoardTookInput() {
    if (cleared_ || !engine::App::HasCurrent()) return;
    cleared_ = true;
    engine::PreferenceStore& prefs = engine::Prefs();
    if (prefs.GetInt(PP_UNFINISHED_STARTS, 0) == 0) return;
    prefs.SetInt(PP_UNFINISHED_STARTS, 0);
    prefs.Save();
}

}  // namespace Vantorel
