/*
 * Turns the analytics service's ready event into a configuration fetch, whose completion hops from
 * the service's thread to the main-thread queue before the shared flag on FirebaseManager is set
 * and listeners are told.
 */
#include "game/firebase/RemoteConfigManager.h"

#include "engine/app/App.h"
#include "engine/services/Log.h"
#include "game/firebase/FirebaseManager.h"

void RemoteConfigManager::OnCreate() {
    // A later copy stays alive but does not replace the first.
    if (!instance_.Get()) instance_ = engine::Ref<RemoteConfigManager>(this);
}

void RemoteConfigManager::OnEnable() {
    FirebaseManager::OnFirebaseInitialized->Subscribe(this, [this] { IniciarRemoteConfig(); });
}

void RemoteConfigManager::OnDisable() { FirebaseManager::OnFirebaseInitialized->Unsubscribe(this); }

void RemoteConfigManager::IniciarRemoteConfig() {
    engine::Log::Info("initRemote");
    engine::MainThreadQueue* queue = &engine::App::Current().MainThread();
    engine::Ref<RemoteConfigManager> self(this);
    // The worker thread only carries `self` along; it is resolved on the main thread, so a manager
    // destroyed during the fetch is skipped.
    sdk::firebase::RemoteConfig::FetchAndActivateAsync([queue, self](sdk::firebase::FetchTask task) {
        queue->Post([self, task] {
            if (RemoteConfigManager* manager = self.Get()) manager->FetchComplete(task);
        });
    });
}

void RemoteConfigManager::FetchComplete(const sdk::firebase::FetchTask& task) {
    if (!task.IsCompleted || task.IsFaulted || task.IsCanceled) return;
    // The flag goes up before the event, so listeners that read it see the new state.
    if (FirebaseManager* firebase = FirebaseManager::Instance->Get()) firebase->isRemoteReady_ = true;
    OnRemoteConfigReady->Raise();
}
