/*
 * Checks the Firebase dependencies once and gates analytics events on the result. The check
 * answers on another thread, so its status is posted to the main thread, where the ready flag is
 * set, listeners are told and waiting events are sent. Only the three-text events wait in the
 * list; the other ways of sending drop their event until the flag is set.
 */
#include "game/firebase/FirebaseManager.h"

#include "engine/app/App.h"
#include "engine/core/Object.h"
#include "engine/services/Log.h"

void FirebaseManager::OnCreate() {
    if (Instance.Get()) {
        engine::Destroy(this);
        return;
    }
    Instance = engine::Ref<FirebaseManager>(this);
}

void FirebaseManager::OnEnable() {
    // The check runs once, when the manager is first enabled.
    if (checkStarted_ || Instance.Get() != this) return;
    checkStarted_ = true;
    // Taken here so that the callback need not ask for the current app from the service's thread.
    engine::MainThreadQueue* queue = &engine::App::Current().MainThread();
    engine::Ref<FirebaseManager> self(this);
    sdk::firebase::FirebaseApp::CheckAndFixDependenciesAsync([queue, self](sdk::firebase::DependencyStatus status) {
        // On the service's thread: hand the result to the main thread and touch nothing else.
        queue->Post([self, status] {
            // The manager may be gone by the time the posted task runs; the reference is then
            // null.
            if (FirebaseManager* manager = self.Get()) manager->OnDependenciesChecked(status);
        });
    });
}

void FirebaseManager::OnDependenciesChecked(const sdk::firebase::DependencyStatus& status) {
    // After a failure the flag stays false for good, as the check is not started again.
    if (!status.IsAvailable()) {
        engine::Log::Error("Could not resolve all Firebase dependencies: " + status.name);
        return;
    }
    // Set before the raise, so an event a listener sends goes out directly, ahead of the queued
    // ones.
    isFirebaseReady_ = true;
    OnFirebaseInitialized->Raise();
    // Sending never queues again, so the list is stable while it is sent.
    std::vector<::FirebaseEvent> queued = std::move(eventList);
    eventList.clear();
    for (const auto& event : queued) sdk::firebase::Analytics::LogEvent(event.str1_, event.str2_, event.str3_);
}

void FirebaseManager::FirebaseEvent(const std::string& text1, const std::string& text2, const std::string& text3) {
    SendLogEvent({text1, text2, text3});
}

// The texts keep their order, and queued events are later sent in the order they came.
void FirebaseManager::SendLogEvent(const std::array<std::string, 3>& strings) {
    if (isFirebaseReady_) sdk::firebase::Analytics::LogEvent(strings[0], strings[1], strings[2]);
    else eventList.emplace_back(strings[0], strings[1], strings[2]);
}

void FirebaseManager::FirebaseEventMultiParam(const std::string& evento,
                                              const std::vector<std::pair<std::string, std::string>>& paramameters) {
    // Takes one to three parameters; an event with none or with four is dropped, not shortened.
    if (!isFirebaseReady_ || paramameters.empty() || paramameters.size() > 3) return;
    std::vector<sdk::firebase::Parameter> parameters;
    for (const auto& [name, value] : paramameters) parameters.push_back({name, value});
    sdk::firebase::Analytics::LogEvent(evento, parameters);
}

void FirebaseManager::LogEvent(const std::string& eventName, const std::vector<sdk::firebase::Parameter>& parameters) {
    if (isFirebaseReady_) sdk::firebase::Analytics::LogEvent(eventName, parameters);
}

void FirebaseManager::LogEvent(const std::string& eventName, const std::string& parameterName,
                               const std::string& parameterValue) {
    if (isFirebaseReady_) sdk::firebase::Analytics::LogEvent(eventName, parameterName, parameterValue);
}
