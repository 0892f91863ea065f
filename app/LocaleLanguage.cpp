/*
 * Passes the process environment to SystemLanguageFrom through a small lambda.
 */
#include "app/LocaleLanguage.h"

#include <cstdlib>

namespace app {

std::string SystemLanguage() {
    return SystemLanguageFrom([](const char* variable) -> const char* { return std::getenv(variable); });
}

}  // namespace app
