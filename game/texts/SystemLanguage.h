#pragma once

#include <string>

#include "game/texts/LanguageCode.h"

namespace Texts {

// The game's language for a system language given by its English name ("Spanish",
// "ChineseSimplified"): the first of Spanish, French, Russian, Portuguese, German, Italian,
// Indonesian, Polish, Turkish and Ukrainian that the name contains; English otherwise.
LanguageCode LanguageForSystemLanguage(const std::string& systemLanguage);

}  // namespace Texts
