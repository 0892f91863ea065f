/*
 * Hands a behaviour's timed work to the scheduler of the world its object belongs to, passing the
 * behaviour as owner so that everything it started can be stopped or cancelled together.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/sequences/Scheduler.h"
#include "engine/services/Log.h"

namespace engine {

Behaviour::~Behaviour() = default;

void Behaviour::EnabledChanged() { GetObject().GetWorld().BehaviourEnabledChanged(*this); }

Scheduler& Behaviour::Sequences() const { return GetObject().GetWorld().Sequences(); }

SequenceHandle Behaviour::StartSequence(Sequence sequence) {
    // On an inactive object the sequence is dropped without running, and the caller gets an empty
    // handle.
    if (!GetObject().ActiveInHierarchy()) {
        Log::Warning("A sequence cannot start on the inactive object " + GetObject().Name());
        return {};
    }
    return Sequences().Start(this, std::move(sequence));
}

void Behaviour::StopSequence(SequenceHandle& handle) {
    Sequences().Stop(handle);
    // Emptied so the caller's handle no longer refers to the stopped sequence.
    handle = {};
}

void Behaviour::StopAllSequences() { Sequences().StopOwnedBy(this); }

CallHandle Behaviour::Schedule(double delaySeconds, std::function<void()> call) {
    return Sequences().Schedule(this, delaySeconds, std::move(call));
}

void Behaviour::Cancel(CallHandle& handle) {
    Sequences().Cancel(handle);
    handle = {};
}

void Behaviour::CancelAllScheduled() { Sequences().CancelOwnedBy(this); }

}  // namespace engine
