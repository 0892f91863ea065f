#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/sequences/Sequence.h"
#include "game/ads/AdEnums.h"
#include "game/ads/AdPacing.h"
#include "game/ads/AdsCallJournal.h"
#include "game/ads/AdsManagerEvents.h"
#include "game/ads/IAdsSystem.h"
#include "game/ads/LocationInfo.h"
#include "game/ads/PhasesAdId.h"
#include "game/ads/RemoteConfigStructure.h"
#include "game/ads/admob/AdmobSettings.h"
#include "sdk/admob/AdmobTypes.h"
#include "sdk/levelplay/LevelPlayTypes.h"

namespace engine {
class Button;
}
namespace sdk::consent {
class ConsentForm;
struct FormError;
}  // namespace sdk::consent

namespace Vantorel {

class AdmobAdsSystem;

// The single entry point of the ads layer, alive for the whole run. At start-up it waits
// for the remote configuration, reads its tuning record, gathers consent, chooses and
// creates one network adapter and starts its SDK; it paces ads by phases of accumulated
// play time; the rest of the game calls its facade and listens to its callback lists.
// Start-up lives in AdsManagerStartup.cpp, phases in AdsManagerPhases.cpp, consent in
// AdsManagerConsent.cpp, the relay in AdsManagerRelay.cpp, the ANR and low-memory watch in
// AdsManagerWatch.cpp. Its callback lists are AdsManagerEvents, its tuning record
// RemoteConfigStructure, the record of the game's calls AdsCallJournal, and the adapters are
// made by AdsSystemFactory.
class AdsManager final : public engine::Behaviour, public AdsManagerEvents {
public:
    // What start-up does when the device had ANRs in earlier runs.
    enum class ActionsWithANR : std::int32_t { NONE = 0, CHANGE_TO_LEVELPLAY = 1, NOADS = 2 };

    // The tuning record (its own header).
    using RemoteConfigStructure = Vantorel::RemoteConfigStructure;

    static constexpr double WAIT_SECONDS_INTERVAL = 0.5;
    static constexpr double MAX_WAIT_SECONDS = 10.0;
    static constexpr const char* REMOTE_CONFIG_JSON_NAME = "AdSettings";
    static constexpr const char* PLAYED_TIME_PPKEY = "oLm0B2)@WNJvtwRva4+x15%";

    static inline engine::ClassWide<engine::Ref<AdsManager>> Instance{};

    // Makes the adapter for a network on the manager's object and returns it; by default the
    // real adapters. Tests put a scripted adapter here.
    using AdapterFactory = std::function<IAdsSystem*(AdsManager&, AdNetwork)>;
    static inline engine::ClassWide<AdapterFactory> adapterFactory{};

    // ---- Configuration, set up in the scene ----
    bool m_enableDebugger = false;
    bool m_testAds = false;
    bool m_avoidNoAdsPhaseForTest = false;
    bool m_forceDebugRegion = false;
    Region m_debugRegion = Region::RUSSIA;
    bool m_tagForChildDirectedTreatment = false;
    bool m_detectANR = true;
    bool m_useBanner = false;
    bool m_useInterstitial = false;
    bool m_useRewarded = false;
    bool m_useRewardedInterstitial = false;
    bool m_useAppOpenAd = false;
    // The families profile (FamiliesProfile.h), for a game listed for children.
    bool m_familiesProfile = false;
    float m_timeBetweenAdRequests = 5.0f;
    sdk::admob::AdPosition m_admobBannerPosition = sdk::admob::AdPosition::Bottom;
    AdmobBannerSizeSetting m_admobBannerSize = AdmobBannerSizeSetting::ADAPTIVE;
    std::int32_t m_appOpenAdFrequency = 2;
    // The launch screen still has to look for an app-open ad; the AdMob adapter clears it
    // when it shows one.
    bool m_checkForAppOpenAdAtStartup = true;
    AdmobPlacementIds m_admobIdsAndroid;
    AdmobPlacementIds_iOS m_admobIdsIOS;
    std::string m_androidLevelPlayAppKey;
    std::string m_iOSLevelPlayAppKey;
    sdk::levelplay::BannerPosition m_levelPlayBannerPosition = sdk::levelplay::BannerPosition::BottomCenter;
    sdk::levelplay::AdSize m_levelPlayBannerSize = sdk::levelplay::AdSize::Smart();

    bool TestAds() const { return m_testAds; }
    bool TagForChildDirectedTreatment() const { return m_tagForChildDirectedTreatment; }
    bool UseBanner() const { return m_useBanner; }
    bool UseInterstitial() const { return m_useInterstitial; }
    bool UseRewarded() const { return m_useRewarded; }
    bool UseRewardedInterstitial() const { return m_useRewardedInterstitial; }
    // False under the families profile, which has no app-open ads.
    bool UseAppOpenAd() const;
    float TimeBetweenAdRequests() const { return m_timeBetweenAdRequests; }
    sdk::admob::AdPosition AdmobBannerPosition() const { return m_admobBannerPosition; }
    AdmobBannerSizeSetting AdmobBannerSize() const { return m_admobBannerSize; }
    sdk::levelplay::BannerPosition LevelPlayBannerPosition() const { return m_levelPlayBannerPosition; }
    const sdk::levelplay::AdSize& LevelPlayBannerSize() const { return m_levelPlayBannerSize; }

    // ---- Values derived at start-up for the adapters ----
    const PhasesAdId& AdmobBannerID() const { return m_admobBannerID; }
    const PhasesAdId& AdmobInterstitialID() const { return m_admobInterstitialID; }
    const std::string& AdmobRewardedID() const { return m_admobRewardedID; }
    const std::string& AdmobRewardedInterstitialID() const { return m_admobRewardedInterstitialID; }
    const std::string& AdmobAppOpenAdID() const { return m_admobAppOpenAdID; }
    const std::string& LevelPlayAppKey() const { return m_levelPlayAppKey; }

    // Engine time of the last close of a fullscreen ad; the adapters set and compare it.
    float m_lastTimeFullScreenAdShown = 0;

    // ---- State ----
    std::optional<AdPhase> CurrentAdPhase() const { return m_currentAdPhase; }
    const RemoteConfigStructure& AdsInfo() const { return m_adsInfo; }
    bool IsAdsInfoRetrieved() const { return m_adsInfoRetrieved; }
    // The record's TimeBetweenFullScreenAds; at least a minute under the families profile.
    float TimeBetweenFullScreenAdShow() const;
    // The fullscreen interval has passed at engine time `now`: strictly more than
    // TimeBetweenFullScreenAdShow() since m_lastTimeFullScreenAdShown (at exactly that much an
    // interstitial is still refused). The adapters test it before showing an interstitial.
    bool HasFullScreenIntervalPassed(double now) const;
    // Country and region; none until the adapter is chosen.
    const Vantorel::LocationInfo* LocationInfo() const { return m_locationInfo ? &*m_locationInfo : nullptr; }
    bool IsUserUnderGDPR() const { return m_userUnderGDPR; }
    bool IsConsentProcessCompleted() const { return m_isConsentProcessCompleted; }
    bool IsLowMemoryDevice() const { return m_isLowMemoryDevice; }
    std::int32_t LastStoredTime() const { return m_lastStoredTime; }
    BannerType CurrentBanner() const { return m_currentBanner; }
    // The adapter, or none (read by the runner and the tools).
    IAdsSystem* AdsSystem() const;

    // ---- Start-up ----
    // Waits for the tuning record, then starts the consent step.
    void Initialize();
    bool IsSDKInitialized() const;
    bool IsAdNetworkSelected() const { return m_isAdNetworkSelected; }
    std::optional<AdNetwork> GetSelectedAdNetwork() const;
    // Shuts the AdMob adapter down and brings LevelPlay up in its place.
    void StopAdmobAndInitLevelPlay();
    // Reads `json` as the tuning record: defaults first, present members overwrite. None
    // (with `error` set) for text that is not a JSON object or a member of the wrong type or
    // range; an empty or blank text reads as none with `error` left empty.
    static std::optional<RemoteConfigStructure> ReadRemoteConfig(const std::string& json, std::string& error);

    // ---- Facade ----
    void ShowBanner(bool collapsible);
    void HideBanner();
    void DestroyBanner();
    bool IsBannerShowing() const;
    bool ShouldShowBanner() const;
    float GetBannerHeight() const;
    bool IsInterstitialAdLoaded() const;
    bool WillInterstitialBeShown() const;
    void ShowInterstitialAd();
    bool IsRewardedAdLoaded() const;
    void ShowRewarded();
    void ShowRewarded(std::function<void()> callback);
    bool IsRewardedInterstitialAdLoaded() const;
    void ShowRewardedInterstitial();
    void ShowRewardedInterstitial(std::function<void()> callback);
    std::int32_t GetAppOpenAdFrequency() const { return m_appOpenAdFrequency; }
    bool IsAppOpenAdLoaded() const;
    void ShowAppOpenAd();
    // AdMob: the adapter asked the SDK to show an app-open ad that has not closed yet.
    bool IsAppOpenAdShowing() const;
    void SetAppPausedInternally();
    bool IsUsingAdFormat(AdFormat adFormat) const;
    // A screen less elongated than 2:1 with a diagonal above 6.5 inches.
    static bool IsTablet();
    static bool IsTablet(int width, int height, float dpi);
    // Writes `text` to the log when `showPlatformLog`, then raises OnLogSent.
    void Log(const std::string& text, AdLogContext context, bool showPlatformLog);

    // ---- Consent ----
    // Loads the privacy form and shows it (the privacy-options button).
    void ShowConsentForm();
    bool IsConsentFormModificationEnabled() const { return m_isConsentFormModificationEnabled; }
    // Marks the consent step ended, once.
    void CompleteConsentProcess();

    // ---- ANR and low-memory watch ----
    // Runs the low-memory handler as if the platform had warned.
    void ForceLowMemoryEvent();
    // Provokes an ANR through the watch.
    void ForceANR(engine::Button* button);
    // Whether the watch reports ANRs in earlier runs (no watch: no).
    bool HadANR() const;

    // The game's calls on the facade, one entry per call, such as "ShowBanner(false)" or
    // "ShowInterstitialAd" (read by tests and the runner).
    std::vector<std::string> Requests() const { return journal_.Requests(); }
    const AdsCallJournal& Journal() const { return journal_; }

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Start-up.
    engine::Sequence RemoteDataSequence();
    engine::Sequence InitializeSequence();
    engine::Sequence InitNetworkSequence();
    engine::Sequence StopAdmobAndInitLevelPlaySequence();
    void RetrieveAdsInfo();
    void StartNetwork();
    IAdsSystem* CreateAdsSystem();
    IAdsSystem* MakeAdapter(AdNetwork network);
    void ReadLocation();
    void SetAdIds();
    void LaunchSdk();
    void RemoveAdsSystem();

    // Phases.
    void InitAdmobPhases();
    engine::Sequence ElapsedTimeSequence(int saveIntervalSeconds);
    AdPacing::PhaseLengths PhaseLengths() const;
    std::optional<AdPhase> PhaseFor(std::int64_t playedSeconds) const;
    void EnterPhase(AdPhase phase, const char* logLine, bool logFirst);
    bool IsPhase(AdPhase phase) const { return m_currentAdPhase && *m_currentAdPhase == phase; }

    // Facade and relay.
    engine::Sequence ResetBannerSystem();
    void StartBannerReset();
    // ShowBanner without the record of a game call (replays of the wanted banner).
    void RequestBanner(bool collapsible);
    void ReplayWantedBanner();
    void SubscribeToAdsSystem();
    void UnsubscribeFromAdsSystem();
    void OnRewardEarnedReceived();
    AdmobAdsSystem* Admob() const;
    void Record(std::string request) { journal_.Record(std::move(request)); }

    // Consent.
    void StartConsent();
    void OnConsentInfoUpdated(const std::optional<sdk::consent::FormError>& error);
    void OnConsentGathered(const std::optional<sdk::consent::FormError>& error);
    void EnableConsentModification();
    void LoadConsentForm();
    void OnConsentFormFailed();
    void OnConsentRefreshFailed(const sdk::consent::FormError& error);

    // Watch.
    void OnLowMemoryWarning();
    void AttachAnrWatch();

    RemoteConfigStructure m_adsInfo;
    bool m_adsInfoRetrieved = false;
    // The last two starts ended before their first board: the served record is not read.
    bool m_useShippedTuning = false;
    std::optional<Vantorel::LocationInfo> m_locationInfo;
    IAdsSystem* m_adsSystem = nullptr;
    engine::Ref<engine::Behaviour> m_adsSystemBehaviour;  // the adapter as a component
    std::optional<AdNetwork> m_subscribedNetwork;
    bool m_isAdNetworkSelected = false;
    bool m_isLowMemoryDevice = false;
    PhasesAdId m_admobBannerID;
    PhasesAdId m_admobInterstitialID;
    std::string m_admobRewardedID;
    std::string m_admobRewardedInterstitialID;
    std::string m_admobAppOpenAdID;
    std::string m_levelPlayAppKey;
    engine::SequenceHandle m_remoteDataSequence;
    engine::SequenceHandle m_initializeSequence;

    std::optional<AdPhase> m_currentAdPhase;
    std::int32_t m_lastStoredTime = 0;
    engine::SequenceHandle m_phasesSequence;

    BannerType m_currentBanner = BannerType::NONE;
    bool m_isBannerResetRunning = false;
    std::function<void()> m_rewardedCallback;

    std::shared_ptr<sdk::consent::ConsentForm> m_consentForm;
    bool m_userUnderGDPR = false;
    bool m_isConsentFormModificationEnabled = false;
    bool m_isConsentProcessCompleted = false;
    // Reopening the form: failures in a row, and whether a load, a shown form or the wait
    // before the next load is in progress.
    int m_consentFormFailures = 0;
    bool m_consentFormBusy = false;
    engine::CallHandle m_consentFormRetry;
    int m_consentRefreshFailures = 0;  // consent refreshes that failed with a code other than 3
    engine::CallHandle m_consentRefreshRetry;

    bool m_hasLowMemoryWarning = false;

    AdsCallJournal journal_;
};

}  // namespace Vantorel
