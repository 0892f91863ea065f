#pragma once

#include <vector>

#include "game/texts/LanguageCode.h"

namespace shell {

// The language one arrow press away from `current` in `offered`: the last position holding
// `current` (0 when none does) moved by `dir`, wrapping past either end. `current` itself
// when nothing is offered.
Texts::LanguageCode StepLanguage(const std::vector<Texts::LanguageCode>& offered, Texts::LanguageCode current, int dir);

}  // namespace shell
