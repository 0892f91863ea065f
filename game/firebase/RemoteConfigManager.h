#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "sdk/firebase/RemoteConfig.h"

// Starts the remote-configuration fetch as soon as the analytics service is ready and raises
// the remote-ready flag that the ads layer waits for. The fetch completes on the service's
// worker thread; the completion only posts FetchComplete to the main thread.
class RemoteConfigManager final : public engine::Behaviour {
public:
    // The first remote-configuration manager created.
    static RemoteConfigManager* Instance() { return instance_.Get().Get(); }
    // Raised after each successful fetch.
    static inline engine::ClassWide<engine::Event<>> OnRemoteConfigReady{};

    // Starts a fetch; subscribed to FirebaseManager::OnFirebaseInitialized while enabled.
    void IniciarRemoteConfig();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void FetchComplete(const sdk::firebase::FetchTask& task);

    static inline engine::ClassWide<engine::Ref<RemoteConfigManager>> instance_{};
};
