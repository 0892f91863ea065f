#include "app/Version.h"

namespace app {
const char* Version() { return SOPA_VERSION; }
}  // namespace app
