#pragma once

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

namespace Vantorel {

// The launch screen: holds the app behind a loading screen for a short time, shows an
// app-open ad on the launches where one is due (every m_appOpenAdFrequency launches) and it
// loads in time, then lets the app go on.
class AppOpenAdLoading final : public engine::Behaviour {
public:
    static constexpr const char* PP_TIMES_OPENED = "QbVO^yg5jbrZ5mIL1lY$v$W";

    // Set up in the scene.
    engine::Ref<engine::Object> m_loadingScreen;
    float m_maxTimeInSeconds = 2.0f;
    std::vector<std::function<void()>> m_StopApp;
    std::vector<std::function<void()>> m_InitApp;

    engine::SequenceHandle m_waitForAppOpenAdCR;

    // Whether a launch with this count is due for an ad (a negative frequency counts as its
    // absolute value; 0 is never due).
    static bool IsDue(int count, int frequency);

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    engine::Sequence WaitAndHide(bool isFake, bool appOpenAdLoaded);
    void OnAppOpenAdLoaded();
    void OnAppOpenAdClosed();
    void AskForAd();
    void Hide();
    void SubscribeLoaded();
    void UnsubscribeLoaded();
    void SubscribeClosed();
    void UnsubscribeClosed();

    // The ad was asked for in this frame (0: not asked); from the next frame on, a refused
    // or failed show ends the screen as a close would.
    long long askedAtFrame_ = 0;
    bool closeCame_ = false;
    bool hidden_ = false;
    // Handles to tell this behaviour's two listeners apart on the manager's lists.
    int loadedToken_ = 0;
    int closedToken_ = 0;
};

}  // namespace Vantorel
