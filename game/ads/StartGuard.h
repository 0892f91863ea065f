#pragma once

#include <string>

#include "engine/core/ClassWide.h"

namespace Vantorel {

// Notices a crash at start: each start counts itself in the preference store at once, and
// the first board that takes input clears the count. When the last two starts never got
// that far, the next one should not trust what the remote configuration serves (a bad
// served value is the likeliest cause), and uses the shipped tuning instead.
class StartGuard final {
public:
    // Our own key: the starts in a row that ended before their first board took input.
    static constexpr const char* PP_UNFINISHED_STARTS = "sopa_unfinished_starts";

    // Counts this start and saves at once (a crash leaves no exit save); true when the two
    // starts before it both ended early. Once a run; later calls answer as the first did.
    static bool CountStart();
    // The first board of the run took input; later calls do nothing.
    static void FirstBoardTookInput();

private:
    static inline engine::ClassWide<bool> counted_{false};
    static inline engine::ClassWide<bool> useShipped_{false};
    static inline engine::ClassWide<bool> cleared_{false};
};

}  // namespace Vantorel
