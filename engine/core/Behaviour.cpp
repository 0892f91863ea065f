#include "engine/core/Behaviour.h"

#include "engine/app/App.h"
#include "engine/services/Log.h"

namespace engine {

Behaviour::~Behaviour() = default;

void Behaviour::EnabledChanged() { App::Current().GetWorld().BehaviourEnabledChanged(*this); }

SequenceHandle Behaviour::StartSequence(Sequence sequence) {
    if (!GetObject().ActiveInHierarchy()) {
        Log::Warning("A sequence cannot start on the inactive object " + GetObject().Name());
        return {};
    }
    return App::Current().Sequences().Start(this, std::move(sequence));
}

void Behaviour::StopSequence(SequenceHandle& handle) {
    App::Current().Sequences().Stop(handle);
    handle = {};
}

void Behaviour::StopAllSequences() { App::Current().Sequences().StopOwnedBy(this); }

CallHandle Behaviour::Schedule(double delaySeconds, std::function<void()> call) {
    return App::Current().Sequences().Schedule(this, delaySeconds, std::move(call));
}

void Behaviour::Cancel(CallHandle& handle) {
    App::Current().Sequences().Cancel(handle);
    handle = {};
}

void Behaviour::CancelAllScheduled() { App::Current().Sequences().CancelOwnedBy(this); }

}  // namespace engine
