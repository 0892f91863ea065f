#pragma once

namespace app {

// Prints every log line to standard output as "[level] text", as it is written.
void PrintLog();

}  // namespace app
