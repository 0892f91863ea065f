/*
 * Moves through a list of languages as if it were a ring.
 */
#include "game/shell/LanguageStep.h"

namespace shell {

Texts::LanguageCode StepLanguage(const std::vector<Texts::LanguageCode>& offered, Texts::LanguageCode current,
                                 int dir) {
    if (offered.empty()) return current;
    const int count = static_cast<int>(offered.size());
    int position = 0;
    for (int i = 0; i < count; ++i)
        if (offered[static_cast<std::size_t>(i)] == current) position = i;
    // With three languages, position 2 and `dir` +1 give 3, which wraps to 0; position 0 and `dir`
    // -1 give -1, which wraps to 2.
    position += dir;
    if (position >= count) position = 0;
    if (position < 0) position = count - 1;
    return offered[static_cast<std::size_t>(position)];
}

}  // namespace shell
