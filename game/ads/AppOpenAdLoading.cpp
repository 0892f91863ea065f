/*
 * Runs the launch screen as a small state machine around one sequence. OnFirstFrame stops the app,
 * counts the launch and decides whether an ad is due; WaitAndHide then either asks for a loaded ad
 * or waits out the time limit, which a load event can cut short. Timeout, close and refused show
 * all end in Hide, where hidden_ lets the app resume just once.
 */
#include "game/ads/AppOpenAdLoading.h"

#include <climits>
#include <cstdint>
#include <cstdlib>

#include "engine/app/App.h"
#include "engine/core/Object.h"
#include "game/ads/AdsManager.h"
#include "game/ads/FamiliesProfile.h"

namespace Vantorel {

namespace {
constexpr double kShowDelay = 1.0;

// Empty entries are skipped, since calling an empty std::function throws.
void RunAll(const std::vector<std::function<void()>>& actions) {
    for (const auto& action : actions)
        if (action) action();
}
}  // namespace

// With a frequency of 3 or -3, count 3 is due and count 4 is not. The zero test comes first
// because a remainder by 0 is undefined.
bool AppOpenAdLoading::IsDue(int count, int frequency) {
    // In 64 bits: the most negative int has no int absolute value.
    const std::int64_t every = std::abs(static_cast<std::int64_t>(frequency));
    return every != 0 && count % every == 0;
}

void AppOpenAdLoading::OnCreate() {
    if (engine::Object* screen = m_loadingScreen.Get()) screen->SetActive(false);
}

void AppOpenAdLoading::OnFirstFrame() {
    // Runs before any early exit, so each way out of this method has to lead to m_InitApp or the
    // app stays stopped.
    RunAll(m_StopApp);
    AdsManager* manager = AdsManager::Instance->Get();
    if (!manager || !manager->m_useAppOpenAd || !manager->m_checkForAppOpenAdAtStartup) {
        hidden_ = true;
        RunAll(m_InitApp);
        return;
    }
    // Clears the manager's flag, so a second launch screen in the same run neither counts nor
    // shows an ad.
    manager->m_checkForAppOpenAdAtStartup = false;
    engine::PreferenceStore& prefs = engine::Prefs();
    const int stored = prefs.GetInt(PP_TIMES_OPENED, 0);
    // Stays at INT_MAX, as one more would overflow.
    const int count = stored < INT_MAX ? stored + 1 : stored;
    const bool due = IsDue(count, manager->GetAppOpenAdFrequency());
    // Starts again at 0 after a due launch: with a frequency of 3 the stored values run 1, 2, 0.
    prefs.SetInt(PP_TIMES_OPENED, due ? 0 : count);
    prefs.Save();
    // The families profile has no app-open ad: the launch is counted, and the app goes on.
    if (FamiliesProfile::IsOn(*manager)) {
        hidden_ = true;
        RunAll(m_InitApp);
        return;
    }
    bool loaded = false;
    if (due) {
        loaded = manager->IsAppOpenAdLoaded();
        if (!loaded) SubscribeLoaded();
        // Subscribed before the ad is asked for, so that its close cannot be missed.
        SubscribeClosed();
    }
    m_waitForAppOpenAdCR = StartSequence(WaitAndHide(!due, due && loaded));
}

engine::Sequence AppOpenAdLoading::WaitAndHide(bool isFake, bool appOpenAdLoaded) {
    if (engine::Object* screen = m_loadingScreen.Get()) screen->SetActive(true);
    if (!isFake && appOpenAdLoaded) {
        co_await engine::WaitSeconds(kShowDelay);
        // The screen stays up after this; the close event or OnFrame ends it.
        AskForAd();
        co_return;
    }
    co_await engine::WaitSeconds(m_maxTimeInSeconds);
    // An ad that loads after the limit must not open over the running app.
    if (!isFake && AdsManager::Instance->Get()) UnsubscribeLoaded();
    Hide();
}

void AppOpenAdLoading::OnAppOpenAdLoaded() {
    // Otherwise the time limit would still run out and hide the screen under the ad.
    StopSequence(m_waitForAppOpenAdCR);
    UnsubscribeLoaded();
    AskForAd();
}

void AppOpenAdLoading::OnAppOpenAdClosed() {
    closeCame_ = true;
    Hide();
}

void AppOpenAdLoading::AskForAd() {
    askedAtFrame_ = engine::Time().frame;
    if (AdsManager* manager = AdsManager::Instance->Get()) manager->ShowAppOpenAd();
}

// A refused show only logs, and a failed one only clears the adapter's showing flag: without
// a close to wait for, the screen ends as soon as no app-open ad is on its way.
void AppOpenAdLoading::OnFrame() {
    // Waits for a frame after the request, so the show has a chance to begin before it is judged
    // refused.
    if (hidden_ || askedAtFrame_ == 0 || engine::Time().frame <= askedAtFrame_) return;
    const AdsManager* manager = AdsManager::Instance->Get();
    if (!manager || (!manager->IsAppOpenAdShowing() && !closeCame_)) Hide();
}

void AppOpenAdLoading::Hide() {
    if (hidden_) return;
    hidden_ = true;
    UnsubscribeClosed();
    if (engine::Object* screen = m_loadingScreen.Get()) screen->SetActive(false);
    RunAll(m_InitApp);
}

void AppOpenAdLoading::OnDestroy() {
    if (!AdsManager::Instance->Get()) return;
    UnsubscribeLoaded();
    UnsubscribeClosed();
}

void AppOpenAdLoading::SubscribeLoaded() {
    AdsManager::OnAppOpenAdLoaded->Subscribe(&loadedToken_, [this] { OnAppOpenAdLoaded(); });
}
void AppOpenAdLoading::UnsubscribeLoaded() { AdsManager::OnAppOpenAdLoaded->Unsubscribe(&loadedToken_); }
void AppOpenAdLoading::SubscribeClosed() {
    AdsManager::OnAppOpenAdClosed->Subscribe(&closedToken_, [this] { OnAppOpenAdClosed(); });
}
void AppOpenAdLoading::UnsubscribeClosed() { AdsManager::OnAppOpenAdClosed->Unsubscribe(&closedToken_); }

}  // namespace Vantorel
