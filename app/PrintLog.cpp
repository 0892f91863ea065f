/*
 * Registers a sink that flushes after each log line, so output shows up at once even through a
 * pipe.
 */
#include "app/PrintLog.h"

#include <iostream>

#include "engine/services/Log.h"

namespace app {

void PrintLog() {
    engine::Log::AddSink([](const engine::LogLine& line) {
        std::cout << '[' << engine::LogLevelName(line.level) << "] " << line.text << '\n' << std::flush;
    });
}

}  // namespace app
