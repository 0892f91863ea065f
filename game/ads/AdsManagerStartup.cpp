/*
 * Takes the ads manager from creation to a running network SDK, as a chain of sequences. The first
 * surviving instance waits a limited time for the remote record, reads it into m_adsInfo and sets
 * m_adsInfoRetrieved, the flag that InitializeSequence polls before it starts consent.
 * InitNetworkSequence then picks an adapter from the ANR history and the region, gives it its ids,
 * subscribes to it and only then starts its SDK. A later switch from AdMob to LevelPlay repeats
 * those last steps with a new adapter.
 */
#include "engine/app/App.h"
#include "engine/core/Object.h"
#include "engine/services/Log.h"
#include "engine/services/NumberText.h"
#include "engine/services/TextTrim.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsSystemFactory.h"
#include "game/ads/FamiliesProfile.h"
#include "game/ads/StartGuard.h"
#include "game/ads/TuningGuard.h"
#include "game/ads/admob/AdmobAdsSystem.h"
#include "game/ads/levelplay/LevelPlayAdsSystem.h"
#include "game/firebase/FirebaseManager.h"
#include "sdk/firebase/RemoteConfig.h"

namespace Vantorel {

// Start-up: wait for the remote record, read it, consent (AdsManagerConsent.cpp), then choose
// and create the adapter and start its SDK.

namespace {
// Clock values are sums of frame times: allow for their rounding.
constexpr double kEpsilon = 1e-6;

// Gives back a trimmed copy and leaves the ids set in the scene as they are.
PhasesAdId Trimmed(const PhasesAdId& ids) {
    return {engine::TrimWhiteSpace(ids.m_highCPM), engine::TrimWhiteSpace(ids.m_mediumCPM),
            engine::TrimWhiteSpace(ids.m_normalCPM)};
}

bool RemoteReady() {
    FirebaseManager* firebase = FirebaseManager::Instance->Get();
    return firebase && firebase->isRemoteReady_;
}
}  // namespace

// The first manager becomes Instance and a later one destroys itself. It returns before
// CountStart(), so a duplicate does not count as a further start.
void AdsManager::OnCreate() {
    if (Instance.Get()) {
        engine::Destroy(this);
        return;
    }
    Instance = engine::Ref<AdsManager>(this);
    m_useShippedTuning = StartGuard::CountStart();
}

void AdsManager::OnFirstFrame() {
    // Keeps a duplicate that OnCreate turned away from subscribing or running a second start-up,
    // should its first frame still come.
    if (Instance.Get() != this) return;
    engine::App::Current().lowMemory.Subscribe(this, [this] { OnLowMemoryWarning(); });
    m_remoteDataSequence = StartSequence(RemoteDataSequence());
}

void AdsManager::OnDisable() { UnsubscribeFromAdsSystem(); }

void AdsManager::OnDestroy() {
    // The subscription captures `this`, so it must go before the manager does. At shutdown the app
    // may already be gone, hence the question first.
    if (engine::App::HasCurrent()) engine::App::Current().lowMemory.Unsubscribe(this);
    UnsubscribeFromAdsSystem();
}

engine::Sequence AdsManager::RemoteDataSequence() {
    if (m_enableDebugger) {
        if (const engine::Template* debugger = engine::App::Current().Templates().Get("AdsManagerDebugger"))
            engine::Instantiate(*debugger, nullptr);
        else engine::Log::Warning("No template AdsManagerDebugger: the ads debugger is not shown");
        co_await engine::EndOfFrame();
    }
    // The watch has to be in place before CreateAdsSystem asks HadANR(), which answers no when
    // there is no watch.
    if (m_detectANR) {
        AttachAnrWatch();
        co_await engine::EndOfFrame();
    }
    Log("Checking Firebase availability", AdLogContext::GENERAL, true);
    const double start = engine::Time().now;
    // The wait ends at readiness or at the limit, whichever comes first, and start-up goes on
    // either way. Without kEpsilon, a clock sum that rounds to just under MAX_WAIT_SECONDS would
    // cost one more whole interval.
    while (!RemoteReady() && engine::Time().now - start < MAX_WAIT_SECONDS - kEpsilon)
        co_await engine::WaitSeconds(WAIT_SECONDS_INTERVAL);
    RetrieveAdsInfo();
    Initialize();
}

void AdsManager::RetrieveAdsInfo() {
    Log("Retrieving AdsInfo", AdLogContext::GENERAL, true);
    if (m_useShippedTuning) {
        Log("The last two starts ended before their first board: the served remote values are ignored and the "
            "shipped ones used",
            AdLogContext::GENERAL, true);
    }
    // With the shipped tuning the text is blank, which ReadRemoteConfig reports as no record and
    // no error, so m_adsInfo keeps the values it holds.
    const std::string text =
        m_useShippedTuning ? std::string() : sdk::firebase::RemoteConfig::GetStringValue(REMOTE_CONFIG_JSON_NAME);
    std::string error;
    std::optional<RemoteConfigStructure> record = ReadRemoteConfig(text, error);
    // A missing record has two meanings: with an error text the served value was malformed,
    // without one there was nothing to read. The malformed case returns before m_adsInfoRetrieved
    // is set, so InitializeSequence goes on polling and consent does not begin.
    if (!record && !error.empty()) {
        engine::Log::Error(std::string("AdsManager: Error retrieving json from RemoteConfig with key '") +
                           REMOTE_CONFIG_JSON_NAME + "'");
        engine::Log::Warning("AdsManager: " + error);
        return;
    }
    if (record) {
        // The whole record is replaced, so a member the JSON leaves out takes its default and not
        // the value held before. Clamp then adjusts the copy in place and returns one warning per
        // entry to log.
        m_adsInfo = *record;
        for (const std::string& warning : TuningGuard::Clamp(m_adsInfo)) {
            engine::Log::Warning(warning);
            Log(warning, AdLogContext::GENERAL, false);
        }
    } else if (!m_useShippedTuning) {
        // No fetch succeeded, or the key is not served: the ads come up with the record they hold.
        const std::string warning = "AdsInfo empty, defaults kept";
        engine::Log::Warning(warning);
        Log(warning, AdLogContext::GENERAL, false);
    }
    // Runs for the served record and for the held one alike, so the phase times and the memory
    // limit are at least 0 from here on.
    m_adsInfo.RemoveNegatives();
    m_adsInfoRetrieved = true;
    Log("AdsInfo Retrieved", AdLogContext::GENERAL, true);
    // Asked only now because the profile can also be switched on by the record just read.
    if (FamiliesProfile::IsOn(*this))
        Log("Families profile on: no app-open ads, interstitials only between boards", AdLogContext::GENERAL, true);
}

void AdsManager::Initialize() {
    // A second call while the sequence still polls for the record would otherwise start consent
    // twice.
    if (m_initializeSequence.IsRunning()) return;
    m_initializeSequence = StartSequence(InitializeSequence());
}

engine::Sequence AdsManager::InitializeSequence() {
    while (!m_adsInfoRetrieved) co_await engine::WaitSeconds(1);
    StartConsent();
}

bool AdsManager::IsSDKInitialized() const {
    IAdsSystem* system = AdsSystem();
    return system && system->IsSDKInitialized();
}

// No value means that there is no adapter, either because none has been chosen yet or because ads
// are off for the session.
std::optional<AdNetwork> AdsManager::GetSelectedAdNetwork() const {
    IAdsSystem* system = AdsSystem();
    if (!system) return std::nullopt;
    return system->NetworkName();
}

void AdsManager::StartNetwork() { StartSequence(InitNetworkSequence()); }

// The order matters: the adapter needs its ids before LaunchSdk starts it, and the manager must be
// subscribed by then so as not to miss the SDK's ready event.
engine::Sequence AdsManager::InitNetworkSequence() {
    CompleteConsentProcess();
    m_adsSystem = CreateAdsSystem();
    // No adapter is a valid outcome, as when the ANR action is NOADS: nothing is subscribed and no
    // SDK starts.
    if (!m_adsSystem) {
        Log("AdsSystem could not be created, Ads will not be shown this session", AdLogContext::GENERAL, true);
        co_return;
    }
    co_await engine::EndOfFrame();
    SetAdIds();
    SubscribeToAdsSystem();

    const float memoryGb = static_cast<float>(engine::Device().memoryMb) / 1024.0f;
    Log("Device memory: " + engine::NumberText(memoryGb) + " GB", AdLogContext::GENERAL, true);
    // Only this region gets the low-end test and the phases; elsewhere the sequence goes straight
    // to LaunchSdk.
    if (m_locationInfo && m_locationInfo->_region == Region::NON_RUSSIA) {
        RemoteConfigStructure& info = m_adsInfo;
        // The test switch overwrites the record after it was clamped. All phase times become 0 on
        // both device classes, and full-screen ads need only one second between them.
        if (m_avoidNoAdsPhaseForTest) {
            info.TimeNoAds = info.TimeHighCPM = info.TimeMediumCPM = 0;
            info.LowEndTimeNoAds = info.LowEndTimeHighCPM = info.LowEndTimeMediumCPM = 0;
            info.TimeBetweenFullScreenAds = 1;
        }
        Log("AdsInfo retrieved", AdLogContext::GENERAL, true);
        // Strictly below the limit: with a limit of 3, a device reporting 2900 MB has about 2.83
        // GB and is low-end, while 3072 MB is exactly 3 GB and is not. A limit of 0 makes no
        // device low-end.
        m_isLowMemoryDevice = memoryGb < static_cast<float>(info.RAM_Limit_GB);
        Log("Time between fullscreen ads: " + engine::NumberText(TimeBetweenFullScreenAdShow()), AdLogContext::GENERAL,
            true);
        Log(std::string(m_isLowMemoryDevice ? "Low" : "High") +
                "-end device (Limit: " + std::to_string(info.RAM_Limit_GB) + "GB)",
            AdLogContext::GENERAL, true);
        auto times = [this](const char* name, std::int32_t high, std::int32_t low) {
            Log(std::string(name) + " time. high-end: " + std::to_string(high) + ". low-end: " + std::to_string(low),
                AdLogContext::GENERAL, true);
        };
        times("NoAds", info.TimeNoAds, info.LowEndTimeNoAds);
        times("HighCPM", info.TimeHighCPM, info.LowEndTimeHighCPM);
        times("MediumCPM", info.TimeMediumCPM, info.LowEndTimeMediumCPM);
        // The region alone does not prove AdMob: after an ANR the record can move this region to
        // LevelPlay, which has no phases.
        if (AdsSystem() && AdsSystem()->NetworkName() == AdNetwork::ADMOB) InitAdmobPhases();
    }
    LaunchSdk();
}

void AdsManager::LaunchSdk() {
    // Dates the last full-screen ad one interval before time zero, so the first one is not held
    // back. With an interval of 30 the stored time is -30, and at clock 0 the 30 seconds have
    // already passed.
    m_lastTimeFullScreenAdShown = -TimeBetweenFullScreenAdShow();
    IAdsSystem* system = AdsSystem();
    // Keeps to the adapter's contract that Initialize() is called only while the SDK is not
    // initialized.
    if (system && !system->IsSDKInitialized()) system->Initialize();
}

IAdsSystem* AdsManager::CreateAdsSystem() {
    // Must come first: it fills m_locationInfo, which the region branch below dereferences without
    // a check.
    ReadLocation();
    IAdsSystem* system = nullptr;
    bool chosen = false;
    if (HadANR()) {
        // The record holds a plain integer, so a number that names neither action lands in the
        // default case and ads go on as usual.
        switch (static_cast<ActionsWithANR>(m_adsInfo.ActionWithANR)) {
            case ActionsWithANR::NOADS:
                Log("User experienced ANRs before, Ads will be disabled", AdLogContext::GENERAL, true);
                m_useBanner = m_useInterstitial = m_useRewarded = m_useRewardedInterstitial = m_useAppOpenAd = false;
                // No adapter exists yet: destroying the wanted banner only forgets it.
                m_currentBanner = BannerType::NONE;
                // Marks the null adapter as a decision; otherwise the region branch below would
                // create one after all.
                chosen = true;
                break;
            case ActionsWithANR::CHANGE_TO_LEVELPLAY:
                Log("User experienced ANRs before, Ads will be served by LevelPlay", AdLogContext::GENERAL, true);
                system = MakeAdapter(AdNetwork::LEVELPLAY);
                chosen = true;
                break;
            default:
                Log("User experienced ANRs before, but Ads will continue normally", AdLogContext::GENERAL, true);
                break;
        }
    }
    // The region, forced or detected, decides only when no ANR action did.
    if (!chosen) {
        if (m_forceDebugRegion) {
            Log("FORCED REGION: " + ToString(m_debugRegion), AdLogContext::GENERAL, true);
            m_locationInfo->_region = m_debugRegion;
        }
        system = MakeAdapter(m_locationInfo->_region == Region::NON_RUSSIA ? AdNetwork::ADMOB : AdNetwork::LEVELPLAY);
    }
    // Set before the event so that listeners already see the choice as made. It is also set when
    // there is no adapter, and the listeners then receive no value.
    m_isAdNetworkSelected = true;
    OnAdNetworkSelected->Raise(system ? std::optional<AdNetwork>(system->NetworkName()) : std::nullopt);
    return system;
}

// A factory set in adapterFactory takes the place of the real one. The adapter is also kept as a
// Behaviour, since that is what RemoveAdsSystem destroys; one that is not a Behaviour is not
// accepted and the result is null.
IAdsSystem* AdsManager::MakeAdapter(AdNetwork network) {
    IAdsSystem* system = nullptr;
    if (adapterFactory.Get()) system = adapterFactory.Get()(*this, network);
    else system = AdsSystemFactory::Create(GetObject(), network);
    m_adsSystemBehaviour = dynamic_cast<engine::Behaviour*>(system);
    return m_adsSystemBehaviour ? system : nullptr;
}

void AdsManager::ReadLocation() {
    const std::string& country = engine::Device().country;
    const std::optional<std::string> code = country.empty() ? std::nullopt : std::optional<std::string>(country);
    engine::Log::Info("Locale country code: " + country);
    // An exact, case-sensitive match: "RU" gives RUSSIA, while "DE" or an unknown country gives
    // NON_RUSSIA, because an empty optional never equals a text.
    const Region region = code == "RU" ? Region::RUSSIA : Region::NON_RUSSIA;
    m_locationInfo.emplace(code, region);
    Log("Country: " + code.value_or("UNKNOWN") + ", Region: " + ToString(region), AdLogContext::GENERAL, true);
    OnRegionDetected->Raise(region);
}

// Fills only the fields of the network in use, so it has to run again after a switch of adapter.
void AdsManager::SetAdIds() {
    IAdsSystem* system = AdsSystem();
    if (!system) return;
    if (system->NetworkName() == AdNetwork::ADMOB) {
        m_admobBannerID = Trimmed(m_admobIdsAndroid.m_banner);
        m_admobInterstitialID = Trimmed(m_admobIdsAndroid.m_interstitial);
        m_admobRewardedID = engine::TrimWhiteSpace(m_admobIdsAndroid.m_rewarded);
        m_admobRewardedInterstitialID = engine::TrimWhiteSpace(m_admobIdsAndroid.m_rewardedInterstitial);
        m_admobAppOpenAdID = engine::TrimWhiteSpace(m_admobIdsAndroid.m_appOpenAd);
    } else {
        m_levelPlayAppKey = engine::TrimWhiteSpace(m_androidLevelPlayAppKey);
    }
}

void AdsManager::StopAdmobAndInitLevelPlay() {
    if (!Admob()) return;
    StartSequence(StopAdmobAndInitLevelPlaySequence());
}

engine::Sequence AdsManager::StopAdmobAndInitLevelPlaySequence() {
    // The phases belong to AdMob and must not run on while its adapter is taken down.
    StopSequence(m_phasesSequence);
    // LevelPlay serves without phases.
    m_currentAdPhase.reset();
    // Done while the old adapter still exists, so that its shutdown raises no events in the
    // manager.
    UnsubscribeFromAdsSystem();
    if (AdmobAdsSystem* admob = Admob()) {
        admob->ShutDown();
        RemoveAdsSystem();
    }
    // From here the steps match the first start: announce the network, wait a frame, set the key,
    // subscribe, launch.
    m_adsSystem = MakeAdapter(AdNetwork::LEVELPLAY);
    m_isAdNetworkSelected = true;
    OnAdNetworkSelected->Raise(AdNetwork::LEVELPLAY);
    co_await engine::EndOfFrame();
    SetAdIds();
    SubscribeToAdsSystem();
    LaunchSdk();
}

// Clears both references to the adapter together, so that neither outlives the component.
void AdsManager::RemoveAdsSystem() {
    if (engine::Behaviour* behaviour = m_adsSystemBehaviour.Get()) engine::Destroy(behaviour);
    m_adsSystemBehaviour.Reset();
    m_adsSystem = nullptr;
}

}  // namespace Vantorel
