/*
 * Delivers the scripted dependency status through the timeline's worker, using the status as it
 * stood at the call, not at completion.
 */
#include "sdk/firebase/FirebaseApp.h"

#include "sdk/sim/Timeline.h"

namespace sdk::firebase {

void FirebaseApp::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onCompleted) {
    sim::Timeline* timeline = sim::Timeline::Current();
    if (!timeline || !onCompleted) return;
    DependencyStatus status = scriptedStatus.Get();
    timeline->AtWorker(kCheckSeconds, [status, onCompleted = std::move(onCompleted)] { onCompleted(status); });
}

}  // namespace sdk::firebase
