/*
 * Forwards the network adapter's events to the manager's own lists, so that game code listens in
 * one place whichever network runs. The adapters' lists belong to their classes, so a handler is
 * bound to an adapter type, not to one adapter object, and the manager serves as the key for
 * removing it. Subscribing first drops the previous subscription, then records the network, and
 * that record later decides which class's lists are cleared. Most events pass straight through;
 * SDK start, log lines and earned rewards go through the manager first.
 */
#include "engine/core/Object.h"
#include "game/ads/AdsManager.h"
#include "game/ads/admob/AdmobAdsSystem.h"
#include "game/ads/levelplay/LevelPlayAdsSystem.h"

namespace Vantorel {

// The event relay: one handler on each list of the adapter's class, re-raising on the
// manager's own list.

namespace {
// The two steps that need private members of the manager come in as function pointers, because
// this free template cannot call them itself. The handlers hold a plain pointer to the manager, so
// they must be removed before it goes away.
template <class Adapter>
void SubscribeCommon(AdsManager* manager, void (*onSdk)(AdsManager*), void (*onReward)(AdsManager*)) {
    Adapter::OnSDKInitialized->Subscribe(manager, [manager, onSdk] { onSdk(manager); });
    // The fixed true also sends each adapter message to the platform log.
    Adapter::OnLogSent->Subscribe(
        manager, [manager](const std::string& text, AdLogContext context) { manager->Log(text, context, true); });
    Adapter::OnBannerLoaded->Subscribe(manager, [] { AdsManager::OnBannerLoaded->Raise(); });
    Adapter::OnBannerFailedToLoad->Subscribe(manager, [] { AdsManager::OnBannerFailedToLoad->Raise(); });
    Adapter::OnBannerShown->Subscribe(manager, [] { AdsManager::OnBannerShown->Raise(); });
    Adapter::OnBannerClicked->Subscribe(manager, [] { AdsManager::OnBannerClicked->Raise(); });
    Adapter::OnInterstitialLoaded->Subscribe(manager, [] { AdsManager::OnInterstitialLoaded->Raise(); });
    Adapter::OnInterstitialClosed->Subscribe(manager, [] { AdsManager::OnInterstitialClosed->Raise(); });
    Adapter::OnInterstitialClicked->Subscribe(manager, [] { AdsManager::OnInterstitialClicked->Raise(); });
    Adapter::OnRewardEarned->Subscribe(manager, [manager, onReward] { onReward(manager); });
    Adapter::OnRewardedLoaded->Subscribe(manager, [] { AdsManager::OnRewardedLoaded->Raise(); });
    Adapter::OnRewardedClicked->Subscribe(manager, [] { AdsManager::OnRewardedClicked->Raise(); });
    Adapter::OnAdStateChanged->Subscribe(
        manager, [](AdFormat format, bool isLoaded) { AdsManager::OnAdStateChanged->Raise(format, isLoaded); });
}

// Mirrors SubscribeCommon list by list: a list added there needs its line here, or its handler
// stays on after a change of network.
template <class Adapter>
void UnsubscribeCommon(AdsManager* manager) {
    Adapter::OnSDKInitialized->Unsubscribe(manager);
    Adapter::OnLogSent->Unsubscribe(manager);
    Adapter::OnBannerLoaded->Unsubscribe(manager);
    Adapter::OnBannerFailedToLoad->Unsubscribe(manager);
    Adapter::OnBannerShown->Unsubscribe(manager);
    Adapter::OnBannerClicked->Unsubscribe(manager);
    Adapter::OnInterstitialLoaded->Unsubscribe(manager);
    Adapter::OnInterstitialClosed->Unsubscribe(manager);
    Adapter::OnInterstitialClicked->Unsubscribe(manager);
    Adapter::OnRewardEarned->Unsubscribe(manager);
    Adapter::OnRewardedLoaded->Unsubscribe(manager);
    Adapter::OnRewardedClicked->Unsubscribe(manager);
    Adapter::OnAdStateChanged->Unsubscribe(manager);
}
}  // namespace

void AdsManager::SubscribeToAdsSystem() {
    IAdsSystem* system = AdsSystem();
    if (!system) return;
    // Makes a repeated call harmless: without it each event could reach the game twice.
    UnsubscribeFromAdsSystem();
    // The game's listeners hear of the SDK start before the wanted banner is requested again.
    auto onSdk = [](AdsManager* manager) {
        OnSDKInitialized->Raise();
        manager->ReplayWantedBanner();
    };
    auto onReward = [](AdsManager* manager) { manager->OnRewardEarnedReceived(); };
    if (system->NetworkName() == AdNetwork::ADMOB) {
        SubscribeCommon<AdmobAdsSystem>(this, onSdk, onReward);
        AdmobAdsSystem::OnPaidEvent->Subscribe(this, [](const sdk::admob::AdValue& value, const std::string& name) {
            OnPaidEvent_Admob->Raise(value, name);
        });
        // Only the AdMob branch feeds the rewarded interstitial and app-open lists.
        AdmobAdsSystem::OnRewardedInterstitialLoaded->Subscribe(this, [] { OnRewardedInterstitialLoaded->Raise(); });
        AdmobAdsSystem::OnRewardedInterstitialClicked->Subscribe(this, [] { OnRewardedInterstitialClicked->Raise(); });
        AdmobAdsSystem::OnAppOpenAdLoaded->Subscribe(this, [] { OnAppOpenAdLoaded->Raise(); });
        AdmobAdsSystem::OnAppOpenAdClosed->Subscribe(this, [] { OnAppOpenAdClosed->Raise(); });
        AdmobAdsSystem::OnAppOpenAdClicked->Subscribe(this, [] { OnAppOpenAdClicked->Raise(); });
    } else {
        SubscribeCommon<LevelPlayAdsSystem>(this, onSdk, onReward);
        LevelPlayAdsSystem::OnImpressionDataReady->Subscribe(
            this, [](const sdk::levelplay::ImpressionData& data) { OnPaidEvent_LevelPlay->Raise(data); });
    }
    // Kept apart from the current adapter, which may have been replaced by the time of removal:
    // after a move from AdMob to LevelPlay this still says ADMOB, so the AdMob lists are the ones
    // cleared.
    m_subscribedNetwork = system->NetworkName();
}

void AdsManager::UnsubscribeFromAdsSystem() {
    if (!m_subscribedNetwork) return;
    if (*m_subscribedNetwork == AdNetwork::ADMOB) {
        UnsubscribeCommon<AdmobAdsSystem>(this);
        AdmobAdsSystem::OnPaidEvent->Unsubscribe(this);
        AdmobAdsSystem::OnRewardedInterstitialLoaded->Unsubscribe(this);
        AdmobAdsSystem::OnRewardedInterstitialClicked->Unsubscribe(this);
        AdmobAdsSystem::OnAppOpenAdLoaded->Unsubscribe(this);
        AdmobAdsSystem::OnAppOpenAdClosed->Unsubscribe(this);
        AdmobAdsSystem::OnAppOpenAdClicked->Unsubscribe(this);
    } else {
        UnsubscribeCommon<LevelPlayAdsSystem>(this);
        LevelPlayAdsSystem::OnImpressionDataReady->Unsubscribe(this);
    }
    m_subscribedNetwork.reset();
}

// A reward goes to one place: the stored action if there is one, otherwise the OnRewardEarned
// list, whose listeners hear nothing when an action is stored.
void AdsManager::OnRewardEarnedReceived() {
    // The stored action stays until the next show call replaces or clears it.
    if (m_rewardedCallback) {
        // Running the copy keeps the function alive while its own call overwrites the member.
        auto callback = m_rewardedCallback;  // a callback that shows again replaces the stored one
        callback();
    } else OnRewardEarned->Raise();
}

}  // namespace Vantorel
