/*
 * Holds the one main-loop heartbeat, built on first use.
 */
#include "engine/services/Heartbeat.h"

namespace engine {

Heartbeat& Heartbeat::MainLoop() {
    static Heartbeat heartbeat;
    return heartbeat;
}

}  // namespace engine
