#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/sequences/Sequence.h"

namespace engine {

class Scheduler;

// A component with lifecycle hooks. The engine calls them on the main thread:
//  OnCreate      once, when the object is first active in the hierarchy (after the scene's
//                or template's set-up has filled the fields);
//  OnEnable      each time the behaviour becomes enabled on an active object (right after
//                OnCreate the first time);
//  OnFirstFrame  once, at the start of the first frame in which it is active and enabled,
//                before its first OnFrame;
//  OnFrame       every frame while active and enabled;
//  OnDisable     each time it stops being enabled on an active object, and before OnDestroy;
//  OnDestroy     once, when it is destroyed (only if OnCreate ran);
//  OnAppPause / OnAppFocus  on the application's pause and focus notifications.
// Timed sequences and scheduled calls started here belong to this behaviour: sequences stop
// when its object leaves the active hierarchy or it is destroyed; calls are dropped when it is
// destroyed.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    // Runs the sequence at once up to its first wait. Refused (logged) on an inactive object.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle& handle);
    void StopAllSequences();

    // Calls `call` once after `delaySeconds` of game time.
    CallHandle Schedule(double delaySeconds, std::function<void()> call);
    void Cancel(CallHandle& handle);
    void CancelAllScheduled();

protected:
    Behaviour() { behaviour_ = this; }
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnAppPause(bool /*paused*/) {}
    virtual void OnAppFocus(bool /*focused*/) {}

private:
    friend class World;
    void EnabledChanged() final;
    Scheduler& Sequences() const;

    bool created_ = false;
    bool started_ = false;
    bool enableDelivered_ = false;
    bool destroyDelivered_ = false;
};

}  // namespace engine
