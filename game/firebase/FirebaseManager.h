#pragma once

#include <array>
#include <atomic>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/firebase/FirebaseEvent.h"
#include "sdk/firebase/Analytics.h"
#include "sdk/firebase/FirebaseApp.h"

// Stands between the game and the analytics service: runs the service's dependency check
// once, keeps the readiness flags and logs events; events given to FirebaseEvent before the
// service is ready are queued and sent when it becomes ready.
//
// The service completes its check on a worker thread: the completion only posts to the
// main-thread queue, so the flags, the callback list and the queue are touched on the main
// thread alone (the flags are atomic for readers elsewhere).
class FirebaseManager final : public engine::Behaviour {
public:
    static inline engine::ClassWide<engine::Ref<FirebaseManager>> Instance{};
    // Raised once, when the dependency check has succeeded.
    static inline engine::ClassWide<engine::Event<>> OnFirebaseInitialized{};

    std::atomic<bool> isFirebaseReady_{false};
    // A remote-configuration fetch has completed and its values are active (set by
    // RemoteConfigManager).
    std::atomic<bool> isRemoteReady_{false};
    // Events queued before readiness, oldest first.
    std::vector<::FirebaseEvent> eventList;

    // The event `text1` with the one parameter `text2` = `text3`; queued when not yet ready.
    void FirebaseEvent(const std::string& text1, const std::string& text2, const std::string& text3);
    // The event with 1, 2 or 3 (name, value) parameters in order; with any other number, or
    // when not ready, nothing is sent or queued.
    void FirebaseEventMultiParam(const std::string& evento,
                                 const std::vector<std::pair<std::string, std::string>>& paramameters);
    // Sent when ready, dropped otherwise.
    void LogEvent(const std::string& eventName, const std::vector<sdk::firebase::Parameter>& parameters);
    void LogEvent(const std::string& eventName, const std::string& parameterName, const std::string& parameterValue);
    bool IsFireBaseReady() const { return isFirebaseReady_; }

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void SendLogEvent(const std::array<std::string, 3>& strings);
    void OnDependenciesChecked(const sdk::firebase::DependencyStatus& status);

    bool checkStarted_ = false;
};
