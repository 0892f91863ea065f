// The ads manager's start-up: the wait for the remote record, its reading, the choice of the
// adapter, the device class and the ids handed over.
#include <gtest/gtest.h>

#include <tuple>

#include "engine/services/Log.h"
#include "game/ads/admob/AdmobAdsSystem.h"
#include "game/ads/levelplay/LevelPlayAdsSystem.h"
#include "tests/game/ads/AdsFixture.h"

namespace {

using adstest::AdsTest;
using Vantorel::AdNetwork;
using Vantorel::AdPhase;
using Vantorel::AdsManager;
using Vantorel::Region;
using Strings = std::vector<std::string>;

using AdsStartupTest = AdsTest;

// The whole log is compared as one vector, so an extra, missing or reordered start-up line fails
// as surely as a wrong value. The times and the 2 GB limit in it are the record's defaults, which
// shows that start-up with no served settings still runs through consent, region and device class
// to a working adapter.
TEST_F(AdsStartupTest, DefaultsBringAdmobUpWithTheStartUpLinesInOrder) {
    StartServing();
    EXPECT_EQ(adLog, (Strings{"Checking Firebase availability", "Retrieving AdsInfo", "AdsInfo Retrieved",
                              "Consent info updated", "PrivacyOptionsRequirementStatus: NotRequired", "Can request Ads",
                              "Country: US, Region: NON_RUSSIA", "Device memory: 4 GB", "AdsInfo retrieved",
                              "Time between fullscreen ads: 30", "High-end device (Limit: 2GB)",
                              "NoAds time. high-end: 100. low-end: 200", "HighCPM time. high-end: 100. low-end: 200",
                              "MediumCPM time. high-end: 100. low-end: 200"}));
    EXPECT_EQ(ads->GetSelectedAdNetwork(), AdNetwork::ADMOB);
    EXPECT_EQ(ads->CurrentAdPhase(), AdPhase::NO_ADS);
    EXPECT_TRUE(ads->IsConsentProcessCompleted());
    // The last-shown time starts at minus the interval, not at zero. With the default of 30 it is
    // -30, so a clock at 0 is already a full interval past the last ad.
    EXPECT_FLOAT_EQ(ads->m_lastTimeFullScreenAdShown, -30);
    EXPECT_EQ(AdapterCalls(), Strings{"Initialize"});
}

// Readiness is set after the start but before the first frame, so the first check already finds
// it.
TEST_F(AdsStartupTest, RemoteReadyAtOnceReadsTheRecordWithoutWaiting) {
    Start();
    FirebaseManager::Instance->Get()->isRemoteReady_ = true;
    app.Step();
    ASSERT_TRUE(Logged("Retrieving AdsInfo"));
    // Equal stamps mean that the check and the reading fell in one frame; a wait of even one frame
    // would separate them.
    EXPECT_DOUBLE_EQ(adLogTimes["Retrieving AdsInfo"], adLogTimes["Checking Firebase availability"]);
}

// With a fetch that never finishes, only the time limit can end the wait.
TEST_F(AdsStartupTest, RemoteNeverReadyReadsTheRecordAfterTenSeconds) {
    sdk::firebase::RemoteConfig::scriptedFetch = sdk::firebase::FetchOutcome::Never;
    Start();
    // The bound of 12 lies past the expected 10 seconds, so a limit that no longer works fails the
    // checks below instead of running on.
    RunUntil([this] { return Logged("Retrieving AdsInfo"); }, 12);
    const double waited = adLogTimes["Retrieving AdsInfo"] - adLogTimes["Checking Firebase availability"];
    // The wait ends on a frame boundary, hence a tolerance of half a second instead of an exact
    // match.
    EXPECT_NEAR(waited, 10.0, 0.5);
    // Nothing was ever fetched: the record keeps its defaults and start-up goes on.
    EXPECT_TRUE(Logged("AdsInfo empty, defaults kept"));
    EXPECT_TRUE(Logged("AdsInfo Retrieved"));
    EXPECT_TRUE(ads->IsAdsInfoRetrieved());
}

// The parameter is the raw settings text, held as a bare pointer, so the text must live as long as
// the tests do.
class MalformedRecordTest : public AdsTest, public ::testing::WithParamInterface<const char*> {};

// A record that is present but unreadable halts start-up, unlike an absent or blank one, which
// goes on with the defaults. The sequence stops before consent, so no adapter is ever created.
TEST_P(MalformedRecordTest, StopsStartUpWithTheErrorLineAndKeepsTheRecord) {
    SetAdSettings(GetParam());
    engine::LogCapture log;
    Start();
    // Five seconds give a start-up that wrongly went on enough time to log consent and create an
    // adapter, which the last two checks would then catch.
    app.RunFor(5);
    const std::string error = "AdsManager: Error retrieving json from RemoteConfig with key 'AdSettings'";
    EXPECT_TRUE(log.Contains(error));
    EXPECT_FALSE(Logged(error));  // the platform's error log only
    EXPECT_FALSE(ads->IsAdsInfoRetrieved());
    // A failed reading must not leave a half-filled record behind: TimeNoAds still has its default
    // of 100.
    EXPECT_EQ(ads->AdsInfo().TimeNoAds, 100);
    EXPECT_FALSE(Logged("Consent info updated"));
    EXPECT_EQ(Adapter(), nullptr);
}

// A served value nested far past the limit once crashed every start; one past the size limit.
const std::string kDeepRecord = "{\"TimeNoAds\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
// This is well-formed JSON, so only its size can refuse it: 1048576 spaces and 13 characters
// around them make 1048589 bytes, just over the limit of 1048576.
const std::string kHugeRecord = "{\"Extra\": \"" + std::string(1024 * 1024, ' ') + "\"}";

// The two long records are passed as pointers into the constants above. Building them inside this
// list would leave the parameters pointing at destroyed temporaries.
INSTANTIATE_TEST_SUITE_P(Records, MalformedRecordTest,
                         ::testing::Values("{\"TimeNoAds\": \"ten\"}", "{not json", "[1, 2]", "{\"TimeNoAds\": 7.5}",
                                           kDeepRecord.c_str(), kHugeRecord.c_str()));

// Text made only of spaces counts as no record rather than a malformed one, so start-up completes
// and AdMob is chosen as by default.
TEST_F(AdsStartupTest, EmptyValueKeepsTheDefaultsAndGoesOn) {
    SetAdSettings("   ");
    engine::LogCapture log;
    StartServing();
    EXPECT_TRUE(log.Contains("AdsInfo empty, defaults kept"));
    EXPECT_TRUE(ads->IsAdsInfoRetrieved());
    EXPECT_EQ(ads->GetSelectedAdNetwork(), AdNetwork::ADMOB);
}

// Members are taken one by one: 40 replaces the default, the unknown member is ignored and the
// fields not named keep their values. The -5 passes the reader and becomes 0 before the record is
// used.
TEST_F(AdsStartupTest, RecordSettingOnlyTimeNoAdsIsRead) {
    SetAdSettings("{\"TimeNoAds\": 40, \"TimeHighCPM\": -5, \"Unknown\": true}");
    StartServing();
    EXPECT_TRUE(Logged("NoAds time. high-end: 40. low-end: 200"));
    EXPECT_EQ(ads->AdsInfo().TimeHighCPM, 0);  // negatives removed
    EXPECT_EQ(ads->AdsInfo().TimeMediumCPM, 100);
}

// The detected region and the network are separate columns because a forced region changes the
// network but not the region that is reported.
struct RegionCase {
    const char* country;
    bool force;
    Region forced;
    Region detected;
    AdNetwork network;
    bool phased;
};

class RegionTest : public AdsTest, public ::testing::WithParamInterface<RegionCase> {};

TEST_P(RegionTest, LocaleChoosesTheNetwork) {
    const RegionCase c = GetParam();
    app.Device().country = c.country;
    std::vector<Region> reported;
    // The event is raised during start-up, so the subscription has to come before StartServing. It
    // is also static and the lambda refers to a local vector, so it is removed before the test
    // returns.
    AdsManager::OnRegionDetected->Subscribe(this, [&](Region region) { reported.push_back(region); });
    StartServing([&](AdsManager& manager) {
        manager.m_forceDebugRegion = c.force;
        manager.m_debugRegion = c.forced;
    });
    // Comparing the whole vector also proves that the region is reported exactly once.
    EXPECT_EQ(reported, std::vector<Region>{c.detected});
    EXPECT_EQ(ads->GetSelectedAdNetwork(), c.network);
    EXPECT_EQ(ads->CurrentAdPhase().has_value(), c.phased);
    // Both sides are booleans, so this checks two things: the line appears when a region is forced
    // and is absent when it is not.
    EXPECT_EQ(Logged("FORCED REGION: " + Vantorel::ToString(c.forced)), c.force);
    AdsManager::OnRegionDetected->Unsubscribe(this);
}

// The comparison is case-sensitive: "ru" counts as non-Russian while "RU" does not. In the fourth
// row "ES" is still reported as NON_RUSSIA, yet the forced region selects LevelPlay and no phase
// is set; the last row is the reverse.
INSTANTIATE_TEST_SUITE_P(
    Locales, RegionTest,
    ::testing::Values(RegionCase{"ru", false, Region::RUSSIA, Region::NON_RUSSIA, AdNetwork::ADMOB, true},
                      RegionCase{"RU", false, Region::RUSSIA, Region::RUSSIA, AdNetwork::LEVELPLAY, false},
                      RegionCase{"", false, Region::RUSSIA, Region::NON_RUSSIA, AdNetwork::ADMOB, true},
                      RegionCase{"ES", true, Region::RUSSIA, Region::NON_RUSSIA, AdNetwork::LEVELPLAY, false},
                      RegionCase{"RU", true, Region::NON_RUSSIA, Region::RUSSIA, AdNetwork::ADMOB, true}));

TEST_F(AdsStartupTest, NoCountryIsLoggedAsUnknown) {
    app.Device().country = "";
    StartServing();
    EXPECT_TRUE(Logged("Country: UNKNOWN, Region: NON_RUSSIA"));
}

// An empty network stands for the outcome in which no ads are served at all.
struct AnrCase {
    int action;
    const char* line;
    std::optional<AdNetwork> network;
};

class EarlierAnrTest : public AdsTest, public ::testing::WithParamInterface<AnrCase> {};

TEST_P(EarlierAnrTest, ActionWithANRDecides) {
    const AnrCase c = GetParam();
    // The stored value of 1 is what puts the manager on the path for earlier ANRs; it must be
    // there before the start.
    app.Prefs().SetInt("wOsbzf3o2yNQGeqA", 1);
    SetAdSettings("{\"ActionWithANR\": " + std::to_string(c.action) + "}");
    std::vector<std::optional<AdNetwork>> selected;
    AdsManager::OnAdNetworkSelected->Subscribe(this,
                                               [&](std::optional<AdNetwork> network) { selected.push_back(network); });
    // All three formats are switched on first, so finding them off later proves that start-up
    // disabled them.
    Start([](AdsManager& manager) { manager.m_useBanner = manager.m_useInterstitial = manager.m_useRewarded = true; });
    // The banner is asked for before a network has been chosen. When ads end up disabled, that
    // request must not survive, so CurrentBanner has to be NONE.
    ads->ShowBanner(false);
    app.RunFor(3);
    EXPECT_TRUE(Logged(c.line));
    // Listeners are told once in every case, with an empty value when there is no network, so they
    // need not wait for a choice that will not come.
    EXPECT_EQ(selected, std::vector<std::optional<AdNetwork>>{c.network});
    EXPECT_EQ(ads->GetSelectedAdNetwork(), c.network);
    // This holds even without a network: it says that the decision has been made, not that an
    // adapter exists.
    EXPECT_TRUE(ads->IsAdNetworkSelected());
    if (!c.network) {
        EXPECT_TRUE(Logged("AdsSystem could not be created, Ads will not be shown this session"));
        EXPECT_FALSE(ads->m_useBanner || ads->m_useInterstitial || ads->m_useRewarded);
        EXPECT_EQ(ads->CurrentBanner(), Vantorel::BannerType::NONE);
    }
    // LevelPlay in a non-Russian locale: the device class is still logged, no phase is set.
    if (c.network == AdNetwork::LEVELPLAY) {
        EXPECT_TRUE(Logged("High-end device (Limit: 2GB)"));
        EXPECT_FALSE(ads->CurrentAdPhase());
    }
    AdsManager::OnAdNetworkSelected->Unsubscribe(this);
}

// Only 1 and 2 change anything. An unknown action such as 7 is treated like 0 and ads continue.
INSTANTIATE_TEST_SUITE_P(
    Actions, EarlierAnrTest,
    ::testing::Values(AnrCase{0, "User experienced ANRs before, but Ads will continue normally", AdNetwork::ADMOB},
                      AnrCase{1, "User experienced ANRs before, Ads will be served by LevelPlay", AdNetwork::LEVELPLAY},
                      AnrCase{2, "User experienced ANRs before, Ads will be disabled", std::nullopt},
                      AnrCase{7, "User experienced ANRs before, but Ads will continue normally", AdNetwork::ADMOB}));

class MemoryTest : public AdsTest, public ::testing::WithParamInterface<std::tuple<int, const char*, const char*>> {};

// A device exactly at the limit is high-end: 2048 MB is not below 2048, while 2047 MB is.
TEST_P(MemoryTest, LimitIsAStrictComparison) {
    const auto [memory, memoryLine, classLine] = GetParam();
    app.Device().memoryMb = memory;
    StartServing();
    EXPECT_TRUE(Logged(memoryLine));
    EXPECT_TRUE(Logged(classLine));
    EXPECT_EQ(ads->IsLowMemoryDevice(), memory < 2048);
}

// The logged figure is the memory in MB divided by 1024 and is not rounded to whole gigabytes:
// 2047 gives 1.9990234 and 3584 gives 3.5.
INSTANTIATE_TEST_SUITE_P(Devices, MemoryTest,
                         ::testing::Values(std::tuple{2048, "Device memory: 2 GB", "High-end device (Limit: 2GB)"},
                                           std::tuple{2047, "Device memory: 1.9990234 GB",
                                                      "Low-end device (Limit: 2GB)"},
                                           std::tuple{3584, "Device memory: 3.5 GB", "High-end device (Limit: 2GB)"}));

// Skipping the first phase also shortens the interval to 1 second, and the last-shown time follows
// it to -1, so a first ad is not held back for 30 seconds.
TEST_F(AdsStartupTest, AvoidNoAdsPhaseStartsInNormalWithAOneSecondInterval) {
    StartServing([](AdsManager& manager) { manager.m_avoidNoAdsPhaseForTest = true; });
    EXPECT_EQ(ads->CurrentAdPhase(), AdPhase::NORMAL_CPM);
    EXPECT_FLOAT_EQ(ads->TimeBetweenFullScreenAdShow(), 1);
    EXPECT_FLOAT_EQ(ads->m_lastTimeFullScreenAdShown, -1);
}

// Spaces, tabs and line breaks are placed before, after and on both sides of the ids, since pasted
// ids may carry any of them.
TEST_F(AdsStartupTest, IdsReachTheAdapterTrimmed) {
    StartServing([](AdsManager& manager) {
        manager.m_admobIdsAndroid.m_banner = {" high ", "\tmedium", "normal\n"};
        manager.m_admobIdsAndroid.m_interstitial = {"  i-high", "i-medium  ", " i-normal "};
        manager.m_admobIdsAndroid.m_rewarded = " rewarded ";
        manager.m_admobIdsAndroid.m_appOpenAd = " open";
    });
    EXPECT_EQ(ads->AdmobBannerID().m_highCPM, "high");
    EXPECT_EQ(ads->AdmobBannerID().m_mediumCPM, "medium");
    EXPECT_EQ(ads->AdmobBannerID().m_normalCPM, "normal");
    EXPECT_EQ(ads->AdmobInterstitialID().m_highCPM, "i-high");
    EXPECT_EQ(ads->AdmobInterstitialID().m_mediumCPM, "i-medium");
    EXPECT_EQ(ads->AdmobInterstitialID().m_normalCPM, "i-normal");
    EXPECT_EQ(ads->AdmobRewardedID(), "rewarded");
    EXPECT_EQ(ads->AdmobAppOpenAdID(), "open");
}

TEST_F(AdsStartupTest, LevelPlayKeyReachesTheAdapterTrimmed) {
    // The Russian locale selects LevelPlay, the network that uses this key.
    app.Device().country = "RU";
    StartServing([](AdsManager& manager) { manager.m_androidLevelPlayAppKey = "  key-1 "; });
    EXPECT_EQ(ads->LevelPlayAppKey(), "key-1");
}

TEST_F(AdsStartupTest, SwitchToLevelPlayReplacesAdmobAndDropsThePhases) {
    AdsManager::adapterFactory = {};  // the real adapter classes
    StartServing();
    ASSERT_EQ(ads->GetSelectedAdNetwork(), AdNetwork::ADMOB);
    // A phase must exist first; otherwise its absence after the switch would prove nothing.
    ASSERT_TRUE(ads->CurrentAdPhase());
    ads->StopAdmobAndInitLevelPlay();
    // Frames are run before the lookups because a destroyed component stays on its object until
    // its frame ends.
    app.RunFor(0.1);
    EXPECT_EQ(ads->GetSelectedAdNetwork(), AdNetwork::LEVELPLAY);
    EXPECT_FALSE(ads->CurrentAdPhase());
    EXPECT_EQ(ads->GetObject().GetComponent<Vantorel::AdmobAdsSystem>(), nullptr);
    EXPECT_NE(ads->GetObject().GetComponent<Vantorel::LevelPlayAdsSystem>(), nullptr);
}

}  // namespace
