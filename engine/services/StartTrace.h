#pragma once

namespace engine {

// Marks on the way from the program's start to its first frame, for measuring where the start
// goes (tools/perf/measure.py start --phases): with SOPA_START_TRACE set in the environment
// each mark is one line on stderr, "start-trace MILLISECONDS NAME", on the monotonic clock;
// without it nothing is written.
class StartTrace {
public:
    static void Mark(const char* name);
};

}  // namespace engine
