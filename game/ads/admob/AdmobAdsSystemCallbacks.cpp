/*
 * Brings AdMob SDK callbacks to the main thread and applies them to the adapter. The static
 * handlers take a weak reference and hand Post a job, which gets the adapter only if it still
 * exists when the job runs. A load result moves the ad into its member, subscribes the ad's events
 * and then tells the listeners. The later events of that ad update the showing flags, raise the
 * adapter's events and, for most full-screen formats, stamp the time of closing in the ads
 * manager. Banner callbacks are passed on to jobs or just logged.
 */
#include "engine/app/App.h"
#include "game/ads/AdsManager.h"
#include "game/ads/admob/AdmobAdsSystem.h"
#include "sdk/admob/MainThreadExecutor.h"

namespace Vantorel {

using sdk::admob::AdValue;
using sdk::admob::AppOpenAd;
using sdk::admob::InterstitialAd;
using sdk::admob::RewardedAd;
using sdk::admob::RewardedInterstitialAd;

namespace {

// A job that owns a loaded ad until it runs; std::function needs a copyable capture.
template <class Ad>
std::shared_ptr<std::unique_ptr<Ad>> Hold(std::unique_ptr<Ad> ad) {
    // Copies of the job share one holder, so the ad keeps a single owner. If the job finds no
    // adapter, the ad is destroyed with the last copy of the holder.
    return std::make_shared<std::unique_ptr<Ad>>(std::move(ad));
}

// A result with neither an ad nor an error also counts as a failure, and then the text is empty.
std::string ErrorText(const std::optional<sdk::admob::AdError>& error) { return error ? error->ToString() : ""; }

// Stamps the time in the manager and not in the adapter, so one clock serves several formats. It
// is called when an ad closes, so the interval counts from the end of an ad and not from its
// start. Without a manager nothing is stamped.
void SetFullScreenClock() {
    if (AdsManager* manager = AdsManager::Instance->Get())
        manager->m_lastTimeFullScreenAdShown = static_cast<float>(engine::Time().now);
}

}  // namespace

// ---- Hand-off ----

// Runs on any thread: touches nothing but the job and the executor's queue. The job reads
// the weak reference on the main thread and does nothing when the adapter has gone.
void AdmobAdsSystem::Post(const Self& self, std::function<void(AdmobAdsSystem&)> job) {
    // Both captures belong to the queued lambda, because the caller's arguments may be gone by the
    // time the executor runs it.
    sdk::admob::MainThreadExecutor::Post([self, job = std::move(job)] {
        if (AdmobAdsSystem* adapter = self.Get()) job(*adapter);
    });
}

// The status is not passed on: OnInitComplete runs whatever the SDK reports in it.
void AdmobAdsSystem::HandleInitCompleteAction(Self self, const sdk::admob::InitializationStatus&) {
    Post(self, [](AdmobAdsSystem& a) { a.OnInitComplete(); });
}

// Banner.
void AdmobAdsSystem::BannerHandleOnLoaded(Self self) {
    Post(self, [](AdmobAdsSystem& a) { a.BannerLoadedJob(); });
}
void AdmobAdsSystem::BannerHandleOnFailedToLoad(Self self, const sdk::admob::LoadAdError& error) {
    // The error is copied into the job, since the reference need not outlive the callback.
    Post(self, [error](AdmobAdsSystem& a) { a.BannerFailedToLoadJob(error); });
}
void AdmobAdsSystem::BannerHandleOnOpened(Self self) {
    Post(self, [](AdmobAdsSystem& a) { a.Log("[Banner.OnOpenedEvent]", AdLogContext::BANNER); });
}
void AdmobAdsSystem::BannerHandleOnImpressionRecorded(Self self) {
    Post(self, [](AdmobAdsSystem& a) { a.Log("[Banner.OnImpressionEvent]", AdLogContext::BANNER); });
}
void AdmobAdsSystem::BannerHandleOnClicked(Self self) {
    Post(self, [](AdmobAdsSystem& a) { a.BannerClickedJob(); });
}
void AdmobAdsSystem::BannerHandleOnClosed(Self self) {
    Post(self, [](AdmobAdsSystem& a) { a.Log("[Banner.OnClosedEvent]", AdLogContext::BANNER); });
}
void AdmobAdsSystem::BannerHandleOnPaidEvent(Self self, const AdValue& value) {
    Post(self, [value](AdmobAdsSystem& a) { a.BannerPaidJob(value); });
}

// ---- Load results ----

void AdmobAdsSystem::InterstitialHandleOnRequestResult(Self self, std::unique_ptr<InterstitialAd> ad,
                                                       const LoadError& error) {
    // Moving the ad out leaves the holder empty, so a job can deliver its ad only once. The same
    // holds for the three load handlers below.
    Post(self,
         [held = Hold(std::move(ad)), error](AdmobAdsSystem& a) { a.OnInterstitialResult(std::move(*held), error); });
}
void AdmobAdsSystem::RewardedHandleOnRequestResult(Self self, std::unique_ptr<RewardedAd> ad, const LoadError& error) {
    Post(self, [held = Hold(std::move(ad)), error](AdmobAdsSystem& a) { a.OnRewardedResult(std::move(*held), error); });
}
void AdmobAdsSystem::RewardedInterstitialHandleOnRequestResult(Self self, std::unique_ptr<RewardedInterstitialAd> ad,
                                                               const LoadError& error) {
    Post(self, [held = Hold(std::move(ad)), error](AdmobAdsSystem& a) {
        a.OnRewardedInterstitialResult(std::move(*held), error);
    });
}
void AdmobAdsSystem::AppOpenAdHandleOnRequestResult(Self self, std::unique_ptr<AppOpenAd> ad, const LoadError& error) {
    Post(self, [held = Hold(std::move(ad)), error](AdmobAdsSystem& a) { a.OnAppOpenResult(std::move(*held), error); });
}

// A load result: the in-flight mark is cleared by the caller; an error (with or without an
// ad) is a failure and leaves the held handle as it was.
void AdmobAdsSystem::OnInterstitialResult(std::unique_ptr<InterstitialAd> ad, const LoadError& error) {
    constexpr AdLogContext c = AdLogContext::INTERSTITIAL;
    // Interstitial and app-open requests share this mark, so it is cleared only if it names this
    // format; a result of one must not end the other's request. It happens before the error check,
    // so that a failed load also frees the mark.
    if (m_currentRequest == AdFormat::INTERSTITIAL) m_currentRequest.reset();
    if (error || !ad) {
        Log("[Interstitial.OnFailedToLoadEvent]: " + ErrorText(error), c);
        OnAdStateChanged->Raise(AdFormat::INTERSTITIAL, false);
        return;
    }
    // Replaces, and so destroys, an ad held from an earlier load. From here on `ad` is empty,
    // which is why the subscription goes through the member.
    m_interstitialAd = std::move(ad);
    SubscribeInterstitial(*m_interstitialAd);
    Log("[Interstitial.OnLoadedEvent]", c);
    // The listeners are told last, when the ad is held and subscribed, so a listener that shows it
    // at once misses no event.
    OnAdStateChanged->Raise(AdFormat::INTERSTITIAL, true);
    OnInterstitialLoaded->Raise();
}

void AdmobAdsSystem::OnRewardedResult(std::unique_ptr<RewardedAd> ad, const LoadError& error) {
    constexpr AdLogContext c = AdLogContext::REWARDED;
    // Rewarded ads have a flag of their own, so this result leaves m_currentRequest alone. A
    // failure clears the flag too, or no further request could be told from one still in flight.
    m_rewardedRequested = false;
    if (error || !ad) {
        Log("[Rewarded.OnFailedToLoadEvent]: " + ErrorText(error), c);
        OnAdStateChanged->Raise(AdFormat::REWARDED, false);
        return;
    }
    // Only a good result reaches this line, so a failed load does not cost an ad that is already
    // held.
    m_rewardedAd = std::move(ad);
    SubscribeRewarded(*m_rewardedAd);
    Log("[Rewarded.OnLoadedEvent]", c);
    OnAdStateChanged->Raise(AdFormat::REWARDED, true);
    OnRewardedLoaded->Raise();
}

void AdmobAdsSystem::OnRewardedInterstitialResult(std::unique_ptr<RewardedInterstitialAd> ad, const LoadError& error) {
    constexpr AdLogContext c = AdLogContext::REWARDED_INTERSTITIAL;
    // Kept apart from m_rewardedRequested, so both rewarded formats can have a load in flight at
    // the same time.
    m_rewardedInterstitialRequested = false;
    if (error || !ad) {
        Log("[RewardedInterstitial.OnFailedToLoadEvent]: " + ErrorText(error), c);
        OnAdStateChanged->Raise(AdFormat::REWARDED_INTERSTITIAL, false);
        return;
    }
    m_rewardedInterstitialAd = std::move(ad);
    SubscribeRewardedInterstitial(*m_rewardedInterstitialAd);
    Log("[RewardedInterstitial.OnLoadedEvent]", c);
    OnAdStateChanged->Raise(AdFormat::REWARDED_INTERSTITIAL, true);
    OnRewardedInterstitialLoaded->Raise();
}

void AdmobAdsSystem::OnAppOpenResult(std::unique_ptr<AppOpenAd> ad, const LoadError& error) {
    constexpr AdLogContext c = AdLogContext::APP_OPEN_AD;
    if (m_currentRequest == AdFormat::APP_OPEN_AD) m_currentRequest.reset();
    if (error || !ad) {
        Log("[AppOpenAd.OnFailedToLoadEvent]: " + ErrorText(error), c);
        OnAdStateChanged->Raise(AdFormat::APP_OPEN_AD, false);
        return;
    }
    m_appOpenAd = std::move(ad);
    // Taken together with the new ad, so that the time always belongs to the ad held. The other
    // formats record no load time.
    m_appOpenAdLoadTime = UtcNow();
    SubscribeAppOpen(*m_appOpenAd);
    Log("[AppOpenAd.OnLoadedEvent]", c);
    OnAdStateChanged->Raise(AdFormat::APP_OPEN_AD, true);
    OnAppOpenAdLoaded->Raise();
}

// Shared end of the paid events of the four full-screen formats. `held` is the ad the adapter
// holds when the job runs and may be null; the event is then raised with an empty adapter name, so
// the revenue value is still reported.
void AdmobAdsSystem::OnPaid(const char* line, AdLogContext context, const sdk::admob::FullScreenAd* held,
                            const AdValue& value) {
    Log(line, context);
    // Without a listener the response info is not fetched at all.
    if (OnPaidEvent->Empty()) return;
    std::optional<sdk::admob::ResponseInfo> info;
    if (held) info = held->GetResponseInfo();
    OnPaidEvent->Raise(value, info ? info->mediationAdapterClassName : std::string());
}

// ---- Interstitial ----

void AdmobAdsSystem::SubscribeInterstitial(InterstitialAd& ad) {
    // The ad is owned by the adapter, and its handlers keep only this weak reference. They can
    // therefore neither keep the adapter alive nor reach it after it has gone.
    Self self(this);
    sdk::admob::FullScreenAdEvents& on = ad.Events();
    on.OnAdFullScreenContentOpened = [self] { InterstitialHandleOnOpened(self); };
    on.OnAdFullScreenContentFailed = [self](const ShowError& e) { InterstitialHandleOnFailedToShow(self, e); };
    on.OnAdImpressionRecorded = [self] { InterstitialHandleOnDidRecordImpression(self); };
    on.OnAdFullScreenContentClosed = [self] { InterstitialHandleOnClosed(self); };
    on.OnAdClicked = [self] { InterstitialHandleOnClicked(self); };
    on.OnAdPaid = [self](const AdValue& v) { InterstitialHandleOnPaidEvent(self, v); };
}

void AdmobAdsSystem::InterstitialHandleOnOpened(Self self) {
    Post(self, [](AdmobAdsSystem& a) {
        a.Log("[Interstitial.OnOpeningEvent]", AdLogContext::INTERSTITIAL);
        // A full-screen ad can be shown once, so the format counts as unavailable from the moment
        // it opens and not only when it closes.
        OnAdStateChanged->Raise(AdFormat::INTERSTITIAL, false);
    });
}
void AdmobAdsSystem::InterstitialHandleOnFailedToShow(Self self, const ShowError& error) {
    Post(self, [error](AdmobAdsSystem& a) {
        // Clears the flag as the closed job does, but leaves the full-screen clock alone, so a
        // failed show does not start a new interval.
        a.m_interstitialShowing = false;
        a.Log("[Interstitial.OnFailedToShowEvent]: " + ErrorText(error), AdLogContext::INTERSTITIAL);
    });
}
void AdmobAdsSystem::InterstitialHandleOnDidRecordImpression(Self self) {
    Post(self,
         [](AdmobAdsSystem& a) { a.Log("[Interstitial.OnDidRecordImpressionEvent]", AdLogContext::INTERSTITIAL); });
}
void AdmobAdsSystem::InterstitialHandleOnClosed(Self self) {
    Post(self, [](AdmobAdsSystem& a) {
        a.Log("[Interstitial.OnClosedEvent]", AdLogContext::INTERSTITIAL);
        // The clock and the flag are brought up to date before the event is raised, so a listener
        // that asks for the next ad sees the finished state.
        SetFullScreenClock();
        a.m_interstitialShowing = false;
        OnInterstitialClosed->Raise();
    });
}
void AdmobAdsSystem::InterstitialHandleOnClicked(Self self) {
    Post(self, [](AdmobAdsSystem& a) {
        a.Log("[Interstitial.OnClickedEvent]", AdLogContext::INTERSTITIAL);
        // Set before the listeners run, so they already find it set. The click jobs of the other
        // formats do the same.
        a.m_appPausedInternally = true;
        OnInterstitialClicked->Raise();
    });
}
void AdmobAdsSystem::InterstitialHandleOnPaidEvent(Self self, const AdValue& value) {
    Post(self, [value](AdmobAdsSystem& a) {
        // The handle is read when the job runs and not when the SDK fires the event, so it may be
        // null by then; OnPaid allows for that.
        a.OnPaid("[Interstitial.OnPaidEvent]", AdLogContext::INTERSTITIAL, a.m_interstitialAd.get(), value);
    });
}

// ---- Rewarded ----

void AdmobAdsSystem::SubscribeRewarded(RewardedAd& ad) {
    // The reward is not among the events wired here; it comes in through
    // RewardedHandleUserEarnedReward.
    Self self(this);
    sdk::admob::FullScreenAdEvents& on = ad.Events();
    on.OnAdFullScreenContentOpened = [self] { RewardedHandleOnOpened(self); };
    on.OnAdFullScreenContentFailed = [self](const ShowError& e) { RewardedHandleOnFailedToShow(self, e); };
    on.OnAdImpressionRecorded = [self] { RewardedHandleOnDidRecordImpression(self); };
    on.OnAdFullScreenContentClosed = [self] { RewardedHandleOnClosed(self); };
    on.OnAdClicked = [self] { RewardedHandleOnClicked(self); };
    on.OnAdPaid = [self](const AdValue& v) { RewardedHandleOnPaidEvent(self, v); };
}

void AdmobAdsSystem::RewardedHandleOnOpened(Self self) {
    Post(self, [](AdmobAdsSystem& a) {
        a.Log("[Rewarded.OnOpeningEvent]", AdLogContext::REWARDED);
        OnAdStateChanged->Raise(AdFormat::REWARDED, false);
    });
}
void AdmobAdsSystem::RewardedHandleOnFailedToShow(Self self, const ShowError& error) {
    Post(self, [error](AdmobAdsSystem& a) {
        // The rewarded formats each have their own showing flag, so a failure here says nothing
        // about an interstitial.
        a.m_rewardedShowing = false;
        a.Log("[Rewarded.OnFailedToShowEvent]: " + ErrorText(error), AdLogContext::REWARDED);
    });
}
void AdmobAdsSystem::RewardedHandleOnDidRecordImpression(Self self) {
    Post(self, [](AdmobAdsSystem& a) { a.Log("[Rewarded.OnDidRecordImpressionEvent]", AdLogContext::REWARDED); });
}
void AdmobAdsSystem::RewardedHandleUserEarnedReward(Self self, const sdk::admob::Reward&) {
    // The reward's type and amount are dropped: OnRewardEarned says only that a reward was earned.
    Post(self, [](AdmobAdsSystem& a) {
        // The closed job clears this flag as well, so it is reset whether or not the user earns
        // the reward.
        a.m_rewardedShowing = false;
        a.Log("[Rewarded.OnUserEarnedRewardEvent]", AdLogContext::REWARDED);
        OnRewardEarned->Raise();
    });
}
void AdmobAdsSystem::RewardedHandleOnClosed(Self self) {
    Post(self, [](AdmobAdsSystem& a) {
        a.Log("[Rewarded.OnClosedEvent]", AdLogContext::REWARDED);
        // Closing a rewarded ad moves the shared clock just as an interstitial does. Unlike there,
        // no closed event is raised, so listeners hear of the outcome through OnRewardEarned.
        SetFullScreenClock();
        a.m_rewardedShowing = false;
    });
}
void AdmobAdsSystem::RewardedHandleOnClicked(Self self) {
    Post(self, [](AdmobAdsSystem& a) {
        a.Log("[Rewarded.OnClickedEvent]", AdLogContext::REWARDED);
        a.m_appPausedInternally = true;
        OnRewardedClicked->Raise();
    });
}
void AdmobAdsSystem::RewardedHandleOnPaidEvent(Self self, const AdValue& value) {
    Post(self, [value](AdmobAdsSystem& a) {
        a.OnPaid("[Rewarded.OnPaidEvent]", AdLogContext::REWARDED, a.m_rewardedAd.get(), value);
    });
}

// ---- Rewarded interstitial ----

void AdmobAdsSystem::SubscribeRewardedInterstitial(RewardedInterstitialAd& ad) {
    // Same wiring as for rewarded ads, again with the reward arriving outside these events.
    Self self(this);
    sdk::admob::FullScreenAdEvents& on = ad.Events();
    on.OnAdFullScreenContentOpened = [self] { RewardedInterstitialHandleOnOpened(self); };
    on.OnAdFullScreenContentFailed = [self](const ShowError& e) { RewardedInterstitialHandleOnFailedToShow(self, e); };
    on.OnAdImpressionRecorded = [self] { RewardedInterstitialHandleOnDidRecordImpression(self); };
    on.OnAdFullScreenContentClosed = [self] { RewardedInterstitialHandleOnClosed(self); };
    on.OnAdClicked = [self] { RewardedInterstitialHandleOnClicked(self); };
    on.OnAdPaid = [self](const AdValue& v) { RewardedInterstitialHandleOnPaidEvent(self, v); };
}

void AdmobAdsSystem::RewardedInterstitialHandleOnOpened(Self self) {
    Post(self, [](AdmobAdsSystem& a) {
        a.Log("[RewardedInterstitial.OnOpeningEvent]", AdLogContext::REWARDED_INTERSTITIAL);
        // Reported under its own format, so the state of the plain rewarded ad is not touched.
        OnAdStateChanged->Raise(AdFormat::REWARDED_INTERSTITIAL, false);
    });
}
void AdmobAdsSystem::RewardedInterstitialHandleOnFailedToShow(Self self, const ShowError& error) {
    Post(self, [error](AdmobAdsSystem& a) {
        a.m_rewardedInterstitialShowing = false;
        a.Log("[RewardedInterstitial.OnFailedToShowEvent]: " + ErrorText(error), AdLogContext::REWARDED_INTERSTITIAL);
    });
}
void AdmobAdsSystem::RewardedInterstitialHandleOnDidRecordImpression(Self self) {
    Post(self, [](AdmobAdsSystem& a) {
        a.Log("[RewardedInterstitial.OnDidRecordImpressionEvent]", AdLogContext::REWARDED_INTERSTITIAL);
    });
}
void AdmobAdsSystem::RewardedInterstitialHandleUserEarnedReward(Self self, const sdk::admob::Reward&) {
    Post(self, [](AdmobAdsSystem& a) {
        a.m_rewardedInterstitialShowing = false;
        a.Log("[RewardedInterstitial.OnUserEarnedRewardEvent]", AdLogContext::REWARDED_INTERSTITIAL);
        // This is the same event the plain rewarded ad raises, and it carries no argument, so a
        // listener cannot tell from it which of the two formats gave the reward.
        OnRewardEarned->Raise();
    });
}
void AdmobAdsSystem::RewardedInterstitialHandleOnClosed(Self self) {
    Post(self, [](AdmobAdsSystem& a) {
        a.Log("[RewardedInterstitial.OnClosedEvent]", AdLogContext::REWARDED_INTERSTITIAL);
        // Stamps the clock for an ad closed with or without a reward.
        SetFullScreenClock();
        a.m_rewardedInterstitialShowing = false;
    });
}
void AdmobAdsSystem::RewardedInterstitialHandleOnClicked(Self self) {
    Post(self, [](AdmobAdsSystem& a) {
        a.Log("[RewardedInterstitial.OnClickedEvent]", AdLogContext::REWARDED_INTERSTITIAL);
        a.m_appPausedInternally = true;
        OnRewardedInterstitialClicked->Raise();
    });
}
void AdmobAdsSystem::RewardedInterstitialHandleOnPaidEvent(Self self, const AdValue& value) {
    Post(self, [value](AdmobAdsSystem& a) {
        a.OnPaid("[RewardedInterstitial.OnPaidEvent]", AdLogContext::REWARDED_INTERSTITIAL,
                 a.m_rewardedInterstitialAd.get(), value);
    });
}

// ---- App-open ----

void AdmobAdsSystem::SubscribeAppOpen(AppOpenAd& ad) {
    Self self(this);
    sdk::admob::FullScreenAdEvents& on = ad.Events();
    on.OnAdFullScreenContentOpened = [self] { AppOpenAdHandleOnOpened(self); };
    on.OnAdFullScreenContentFailed = [self](const ShowError& e) { AppOpenAdHandleOnFailedToShow(self, e); };
    on.OnAdImpressionRecorded = [self] { AppOpenAdHandleOnDidRecordImpression(self); };
    on.OnAdFullScreenContentClosed = [self] { AppOpenAdHandleOnClosed(self); };
    on.OnAdClicked = [self] { AppOpenAdHandleOnClicked(self); };
    on.OnAdPaid = [self](const AdValue& v) { AppOpenAdHandleOnPaidEvent(self, v); };
}

void AdmobAdsSystem::AppOpenAdHandleOnOpened(Self self) {
    Post(self, [](AdmobAdsSystem& a) {
        a.Log("[AppOpenAd.OnOpeningEvent]", AdLogContext::APP_OPEN_AD);
        // Set once the ad is really on screen. m_appOpenShowing is a separate flag; the closed job
        // clears both.
        a.m_isShowingAppOpenAd = true;
        OnAdStateChanged->Raise(AdFormat::APP_OPEN_AD, false);
    });
}
void AdmobAdsSystem::AppOpenAdHandleOnFailedToShow(Self self, const ShowError& error) {
    Post(self, [error](AdmobAdsSystem& a) {
        // Only this flag needs clearing, because m_isShowingAppOpenAd is set by the opened job,
        // which belongs to a show that worked.
        a.m_appOpenShowing = false;
        a.Log("[AppOpenAd.OnFailedToShowEvent]: " + ErrorText(error), AdLogContext::APP_OPEN_AD);
    });
}
void AdmobAdsSystem::AppOpenAdHandleOnDidRecordImpression(Self self) {
    Post(self, [](AdmobAdsSystem& a) { a.Log("[AppOpenAd.OnDidRecordImpressionEvent]", AdLogContext::APP_OPEN_AD); });
}
void AdmobAdsSystem::AppOpenAdHandleOnClosed(Self self) {
    Post(self, [](AdmobAdsSystem& a) {
        a.Log("[AppOpenAd.OnClosedEvent]", AdLogContext::APP_OPEN_AD);
        // Unlike the other formats, the listeners run before the cleanup, so they still find the
        // handle and the flags as they were while the ad was up. This job also leaves the
        // full-screen clock alone, so closing an app-open ad does not put off the next
        // interstitial.
        OnAppOpenAdClosed->Raise();
        // Dropped, not destroyed: the closed ad goes with its handle.
        a.m_appOpenAd.reset();
        a.m_isShowingAppOpenAd = false;
        a.m_appOpenShowing = false;
    });
}
void AdmobAdsSystem::AppOpenAdHandleOnClicked(Self self) {
    Post(self, [](AdmobAdsSystem& a) {
        a.Log("[AppOpenAd.OnClickedEvent]", AdLogContext::APP_OPEN_AD);
        a.m_appPausedInternally = true;
        OnAppOpenAdClicked->Raise();
    });
}
void AdmobAdsSystem::AppOpenAdHandleOnPaidEvent(Self self, const AdValue& value) {
    Post(self, [value](AdmobAdsSystem& a) {
        // If the closed job ran first, it has already reset the handle; the pointer is then null
        // and the event goes out with an empty adapter name.
        a.OnPaid("[AppOpenAd.OnPaidEvent]", AdLogContext::APP_OPEN_AD, a.m_appOpenAd.get(), value);
    });
}

}  // namespace Vantorel
