// The facade the game calls and the relay of the adapter's callbacks.
#include <gtest/gtest.h>

#include "game/ads/admob/AdmobAdsSystem.h"
#include "game/ads/levelplay/LevelPlayAdsSystem.h"
#include "tests/game/ads/AdsFixture.h"

namespace {

using adstest::AdsTest;
using Vantorel::AdFormat;
using Vantorel::AdmobAdsSystem;
using Vantorel::AdsManager;
using Vantorel::LevelPlayAdsSystem;
using Strings = std::vector<std::string>;

// Drives the manager's public calls in four situations, without an adapter, in the ad-free phase,
// serving, and with the second network, and compares what a scripted adapter receives. Traffic the
// other way is simulated by raising the adapter classes' own event lists and watching the
// manager's lists. The wanted banner and the reward callback are state kept by the manager between
// calls, so several tests depend on the order of show, hide and raise.
enum class State { NoAdapter, NoAds, Serving, LevelPlay };

// One facade call with the adapter calls expected in each state; an empty list means that the call
// must stop at the manager.
struct FacadeRow {
    const char* name;
    std::function<void(AdsManager&)> call;
    Strings noAdapter, noAds, serving, levelPlay;
};

class FacadeTest : public AdsTest, public ::testing::WithParamInterface<State> {
protected:
    // Brings the manager into the state asked for. A test should do this once, as the start-up is
    // not undone.
    void Reach(State state) {
        // The country decides the network during start-up, so it has to be set before the manager
        // starts.
        if (state == State::LevelPlay) app.Device().country = "RU";
        if (state == State::NoAdapter) {
            // One frame after the start no adapter exists yet, which is the state wanted here.
            Start();
            app.Step();
            return;
        }
        // Only the serving state skips the ad-free phase. The second network needs no such switch,
        // because the phases do not apply to it.
        StartServing([state](AdsManager& manager) { manager.m_avoidNoAdsPhaseForTest = state == State::Serving; });
        // Removes the start-up calls, so that a test sees only its own.
        Adapter()->calls.clear();
    }
};

// The ad-free phase stops banner and interstitial calls, hiding and destroying included, but lets
// rewarded ads through. The second network has no collapsible banner, so ShowBanner(true) arrives
// as ShowBanner(false). The rewarded interstitial with a callback arrives as an ordinary rewarded
// ad.
TEST_P(FacadeTest, EveryCallReachesTheAdapterOnlyWhereItMay) {
    const State state = GetParam();
    const std::vector<FacadeRow> rows = {
        {"ShowBanner(true)",
         [](AdsManager& a) { a.ShowBanner(true); },
         {},
         {},
         {"ShowBanner(true)"},
         {"ShowBanner(false)"}},
        {"ShowBanner(false)",
         [](AdsManager& a) { a.ShowBanner(false); },
         {},
         {},
         {"ShowBanner(false)"},
         {"ShowBanner(false)"}},
        {"HideBanner", [](AdsManager& a) { a.HideBanner(); }, {}, {}, {"HideBanner"}, {"HideBanner"}},
        {"DestroyBanner", [](AdsManager& a) { a.DestroyBanner(); }, {}, {}, {"DestroyBanner"}, {"DestroyBanner"}},
        {"ShowInterstitialAd",
         [](AdsManager& a) { a.ShowInterstitialAd(); },
         {},
         {},
         {"ShowInterstitialAd"},
         {"ShowInterstitialAd"}},
        {"ShowRewarded",
         [](AdsManager& a) { a.ShowRewarded(); },
         {},
         {"ShowRewarded"},
         {"ShowRewarded"},
         {"ShowRewarded"}},
        {"ShowRewarded(callback)",
         [](AdsManager& a) { a.ShowRewarded([] {}); },
         {},
         {"ShowRewarded"},
         {"ShowRewarded"},
         {"ShowRewarded"}},
        {"ShowRewardedInterstitial(callback)",
         [](AdsManager& a) { a.ShowRewardedInterstitial([] {}); },
         {},
         {"ShowRewarded"},
         {"ShowRewarded"},
         {"ShowRewarded"}},
        // Only the AdMob adapter class has these; the scripted adapter is not one.
        {"ShowRewardedInterstitial", [](AdsManager& a) { a.ShowRewardedInterstitial(); }, {}, {}, {}, {}},
        {"ShowAppOpenAd", [](AdsManager& a) { a.ShowAppOpenAd(); }, {}, {}, {}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh manager per row would need a fresh app; the calls leave the state as it was
        // except for the wanted banner, which no row reads.
        if (!ads) Reach(state);
        // The manager lives on from the first row, so without this a row would also see the calls
        // of the rows before it.
        if (Adapter()) Adapter()->calls.clear();
        row.call(*ads);
        const Strings& expected = state == State::NoAdapter ? row.noAdapter
                                  : state == State::NoAds   ? row.noAds
                                  : state == State::Serving ? row.serving
                                                            : row.levelPlay;
        EXPECT_EQ(AdapterCalls(), expected);
    }
}

// Splits the queries into three groups: those that need just an adapter, those the ad-free phase
// also blocks, and those answered false in all four states because the scripted adapter is not the
// AdMob class.
TEST_P(FacadeTest, QueriesAnswerFromTheAdapterOnlyWhereTheyMay) {
    const State state = GetParam();
    Reach(state);
    const bool adapter = state != State::NoAdapter;
    // Interstitial queries must be false in the ad-free phase even though the adapter has an ad,
    // whereas rewarded and banner queries still pass the adapter's answer on.
    const bool unblocked = adapter && state != State::NoAds;
    if (Adapter()) {
        // Values that differ from the answers given without an adapter, so a query that fails to
        // ask the adapter shows.
        Adapter()->shouldShowBanner = Adapter()->bannerShowing = true;
        Adapter()->bannerHeight = 0.125f;
    }
    EXPECT_EQ(ads->IsBannerShowing(), adapter);
    EXPECT_EQ(ads->ShouldShowBanner(), adapter);
    EXPECT_FLOAT_EQ(ads->GetBannerHeight(), adapter ? 0.125f : 0.0f);
    EXPECT_EQ(ads->IsRewardedAdLoaded(), adapter);
    EXPECT_EQ(ads->IsInterstitialAdLoaded(), unblocked);
    EXPECT_EQ(ads->WillInterstitialBeShown(), unblocked);
    EXPECT_FALSE(ads->IsRewardedInterstitialAdLoaded());
    EXPECT_FALSE(ads->IsAppOpenAdLoaded());
    EXPECT_FALSE(ads->IsAppOpenAdShowing());
    EXPECT_EQ(ads->IsSDKInitialized(), false);
}

INSTANTIATE_TEST_SUITE_P(States, FacadeTest,
                         ::testing::Values(State::NoAdapter, State::NoAds, State::Serving, State::LevelPlay));

using AdsFacadeTest = AdsTest;

// The last show, hide or destroy call decides the wanted banner, even right after the start, when
// nothing can be shown yet. The request list keeps each of the game's calls in order.
TEST_F(AdsFacadeTest, WantedBannerIsRecordedWhateverTheState) {
    Start();
    ads->ShowBanner(true);
    EXPECT_EQ(ads->CurrentBanner(), Vantorel::BannerType::COLLAPSIBLE);
    ads->HideBanner();
    EXPECT_EQ(ads->CurrentBanner(), Vantorel::BannerType::NONE);
    ads->ShowBanner(false);
    EXPECT_EQ(ads->CurrentBanner(), Vantorel::BannerType::NORMAL);
    ads->DestroyBanner();
    EXPECT_EQ(ads->CurrentBanner(), Vantorel::BannerType::NONE);
    EXPECT_EQ(ads->Requests(), (Strings{"ShowBanner(true)", "HideBanner", "ShowBanner(false)", "DestroyBanner"}));
}

// While a callback is set it takes the reward and the public reward list stays quiet. It is not
// used up by one reward: two raises give two calls. A show call without a callback removes it, and
// the next reward goes to the list again.
TEST_F(AdsFacadeTest, RewardedCallbackRunsInsteadOfTheListUntilTheNextShowCall) {
    StartServing();
    int earned = 0;
    int callbacks = 0;
    AdsManager::OnRewardEarned->Subscribe(this, [&] { ++earned; });
    ads->ShowRewarded([&] { ++callbacks; });
    // Raising the adapter's list stands in for the network granting a reward; no ad has to be
    // shown.
    AdmobAdsSystem::OnRewardEarned->Raise();
    AdmobAdsSystem::OnRewardEarned->Raise();  // kept: no show call came between
    EXPECT_EQ(callbacks, 2);
    EXPECT_EQ(earned, 0);
    ads->ShowRewarded();
    AdmobAdsSystem::OnRewardEarned->Raise();
    EXPECT_EQ(callbacks, 2);
    EXPECT_EQ(earned, 1);
    AdsManager::OnRewardEarned->Unsubscribe(this);
}

// With the second network the plain rewarded-interstitial call ends before it touches the stored
// callback, so the callback set earlier still gets the reward.
TEST_F(AdsFacadeTest, RewardedInterstitialWithoutAdmobLeavesTheCallback) {
    app.Device().country = "RU";
    StartServing();
    int callbacks = 0;
    ads->ShowRewarded([&] { ++callbacks; });
    ads->ShowRewardedInterstitial();
    LevelPlayAdsSystem::OnRewardEarned->Raise();
    EXPECT_EQ(callbacks, 1);
}

// A banner asked for before the network was ready is asked for again once it is. The ad-free phase
// is skipped, as it would hold the banner call back.
TEST_F(AdsFacadeTest, SdkReadinessIsRelayedAndReplaysTheWantedBanner) {
    StartServing([](AdsManager& manager) { manager.m_avoidNoAdsPhaseForTest = true; });
    int raised = 0;
    AdsManager::OnSDKInitialized->Subscribe(this, [&] { ++raised; });
    ads->ShowBanner(true);
    // Drops the call the game just made, so that what remains after the raise is the replay alone.
    Adapter()->calls.clear();
    AdmobAdsSystem::OnSDKInitialized->Raise();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Adapter()->calls, Strings{"ShowBanner(true)"});
    EXPECT_EQ(ads->Requests(), Strings{"ShowBanner(true)"});  // a replay is not a game call
    AdsManager::OnSDKInitialized->Unsubscribe(this);
}

// Counts the raises of every manager list that the relay feeds.
struct RelayCounter {
    int count = 0;
    // Each handler is keyed by this counter's address, separate from the test's own subscriptions.
    // The loop reads the member because the parameter has already been moved from. The counter has
    // to stay at that address, since the handlers write to it.
    explicit RelayCounter(std::vector<engine::ClassWide<engine::Event<>>*> lists) : lists_(std::move(lists)) {
        for (auto* list : lists_) (*list)->Subscribe(this, [this] { ++count; });
    }
    // Removes the handlers that point at this object before its count goes away.
    ~RelayCounter() {
        for (auto* list : lists_) (*list)->Unsubscribe(this);
    }
    std::vector<engine::ClassWide<engine::Event<>>*> lists_;
};

// Each of the 16 lists without arguments is raised once, so the total must be exactly 16: a
// missing relay gives fewer, a double subscription more. Lists with arguments are checked by the
// values they deliver. No reward callback is set, so the reward reaches its list.
TEST_F(AdsFacadeTest, EveryAdmobListIsRelayedAndDroppedWhenTheManagerIsDisabled) {
    StartServing();
    RelayCounter counter({&AdsManager::OnBannerLoaded, &AdsManager::OnBannerFailedToLoad, &AdsManager::OnBannerShown,
                          &AdsManager::OnBannerClicked, &AdsManager::OnInterstitialLoaded,
                          &AdsManager::OnInterstitialClosed, &AdsManager::OnInterstitialClicked,
                          &AdsManager::OnRewardEarned, &AdsManager::OnRewardedLoaded, &AdsManager::OnRewardedClicked,
                          &AdsManager::OnRewardedInterstitialLoaded, &AdsManager::OnRewardedInterstitialClicked,
                          &AdsManager::OnAppOpenAdLoaded, &AdsManager::OnAppOpenAdClosed,
                          &AdsManager::OnAppOpenAdClicked, &AdsManager::OnSDKInitialized});
    std::vector<std::pair<AdFormat, bool>> states;
    AdsManager::OnAdStateChanged->Subscribe(this, [&](AdFormat f, bool loaded) { states.emplace_back(f, loaded); });
    std::vector<std::string> logs;
    std::string paid;
    // Joins the currency and the adapter name into one string, so that a single comparison shows
    // both arguments came through.
    AdsManager::OnPaidEvent_Admob->Subscribe(
        this, [&](const sdk::admob::AdValue& v, const std::string& name) { paid = v.CurrencyCode + name; });
    // Kept as a function because the same raises run twice, once while the manager listens and
    // once after it is switched off.
    auto raiseAll = [] {
        for (auto* list :
             {&AdmobAdsSystem::OnBannerLoaded, &AdmobAdsSystem::OnBannerFailedToLoad, &AdmobAdsSystem::OnBannerShown,
              &AdmobAdsSystem::OnBannerClicked, &AdmobAdsSystem::OnInterstitialLoaded,
              &AdmobAdsSystem::OnInterstitialClosed, &AdmobAdsSystem::OnInterstitialClicked,
              &AdmobAdsSystem::OnRewardEarned, &AdmobAdsSystem::OnRewardedLoaded, &AdmobAdsSystem::OnRewardedClicked,
              &AdmobAdsSystem::OnRewardedInterstitialLoaded, &AdmobAdsSystem::OnRewardedInterstitialClicked,
              &AdmobAdsSystem::OnAppOpenAdLoaded, &AdmobAdsSystem::OnAppOpenAdClosed,
              &AdmobAdsSystem::OnAppOpenAdClicked, &AdmobAdsSystem::OnSDKInitialized})
            (*list)->Raise();
        AdmobAdsSystem::OnAdStateChanged->Raise(AdFormat::REWARDED, true);
        AdmobAdsSystem::OnPaidEvent->Raise(sdk::admob::AdValue{1234567, "EUR"}, "Adapter");
        AdmobAdsSystem::OnLogSent->Raise("[Interstitial.OnClosedEvent]", Vantorel::AdLogContext::INTERSTITIAL);
    };
    raiseAll();
    EXPECT_EQ(counter.count, 16);
    EXPECT_EQ(states, (std::vector<std::pair<AdFormat, bool>>{{AdFormat::REWARDED, true}}));
    EXPECT_EQ(paid, "EURAdapter");
    EXPECT_TRUE(Logged("[Interstitial.OnClosedEvent]"));
    // The LevelPlay lists are not the adapter's: nothing comes through them.
    LevelPlayAdsSystem::OnBannerLoaded->Raise();
    EXPECT_EQ(counter.count, 16);

    // Switching the object off must drop the relay: the adapter's lists still exist and are raised
    // again, yet the count stays at 16.
    ads->GetObject().SetActive(false);
    raiseAll();
    EXPECT_EQ(counter.count, 16);
    // These handlers refer to locals of this test, so they are removed before the test returns.
    AdsManager::OnAdStateChanged->Unsubscribe(this);
    AdsManager::OnPaidEvent_Admob->Unsubscribe(this);
}

// This network feeds 11 lists: four for the banner, three each for interstitial and rewarded, and
// one for readiness. There is no rewarded interstitial or app-open ad among them.
TEST_F(AdsFacadeTest, EveryLevelPlayListIsRelayed) {
    app.Device().country = "RU";
    StartServing();
    RelayCounter counter({&AdsManager::OnBannerLoaded, &AdsManager::OnBannerFailedToLoad, &AdsManager::OnBannerShown,
                          &AdsManager::OnBannerClicked, &AdsManager::OnInterstitialLoaded,
                          &AdsManager::OnInterstitialClosed, &AdsManager::OnInterstitialClicked,
                          &AdsManager::OnRewardEarned, &AdsManager::OnRewardedLoaded, &AdsManager::OnRewardedClicked,
                          &AdsManager::OnSDKInitialized});
    // Starts at -1 because missing revenue is read as 0; an event that never arrives is thus told
    // apart from one without a value.
    double revenue = -1;
    AdsManager::OnPaidEvent_LevelPlay->Subscribe(
        this, [&](const sdk::levelplay::ImpressionData& data) { revenue = data.revenue.value_or(0); });
    for (auto* list : {&LevelPlayAdsSystem::OnBannerLoaded, &LevelPlayAdsSystem::OnBannerFailedToLoad,
                       &LevelPlayAdsSystem::OnBannerShown, &LevelPlayAdsSystem::OnBannerClicked,
                       &LevelPlayAdsSystem::OnInterstitialLoaded, &LevelPlayAdsSystem::OnInterstitialClosed,
                       &LevelPlayAdsSystem::OnInterstitialClicked, &LevelPlayAdsSystem::OnRewardEarned,
                       &LevelPlayAdsSystem::OnRewardedLoaded, &LevelPlayAdsSystem::OnRewardedClicked,
                       &LevelPlayAdsSystem::OnSDKInitialized})
        (*list)->Raise();
    LevelPlayAdsSystem::OnImpressionDataReady->Raise(sdk::levelplay::ImpressionData{0.5});
    EXPECT_EQ(counter.count, 11);
    EXPECT_DOUBLE_EQ(revenue, 0.5);
    // Relays follow the network that was chosen, so the other adapter's list changes nothing.
    AdmobAdsSystem::OnBannerLoaded->Raise();
    EXPECT_EQ(counter.count, 11);
    AdsManager::OnPaidEvent_LevelPlay->Unsubscribe(this);
}

// A plain test without the fixture, as the check is static and needs no app. 1600 x 2560 at 320
// dpi is 5 x 8 inches, a diagonal of about 9.4. A screen of size zero has no usable ratio or
// diagonal and counts as a phone.
TEST(AdsTabletTest, ElongationAndDiagonalDecide) {
    EXPECT_FALSE(AdsManager::IsTablet(1080, 2400, 420));  // ratio 2.22
    EXPECT_TRUE(AdsManager::IsTablet(1600, 2560, 320));   // ratio 1.6, about 9.4 in
    EXPECT_FALSE(AdsManager::IsTablet(1600, 2560, 0));    // no density reported: a phone
    EXPECT_FALSE(AdsManager::IsTablet(0, 0, 320));
    EXPECT_FALSE(AdsManager::IsTablet(1200, 1200, 300));  // square, but 5.7 in
}

// Two flags are set, so each format must answer from its own flag and not simply true. A value
// outside the enum takes the banner's flag, which is why 42 answers true here; with the banner off
// it would be false.
TEST_F(AdsFacadeTest, FormatsInUseFallBackToTheBannerFlag) {
    Start([](AdsManager& manager) {
        manager.m_useBanner = true;
        manager.m_useRewarded = true;
    });
    EXPECT_TRUE(ads->IsUsingAdFormat(AdFormat::BANNER));
    EXPECT_TRUE(ads->IsUsingAdFormat(AdFormat::REWARDED));
    EXPECT_FALSE(ads->IsUsingAdFormat(AdFormat::INTERSTITIAL));
    EXPECT_FALSE(ads->IsUsingAdFormat(AdFormat::REWARDED_INTERSTITIAL));
    EXPECT_FALSE(ads->IsUsingAdFormat(AdFormat::APP_OPEN_AD));
    EXPECT_TRUE(ads->IsUsingAdFormat(static_cast<AdFormat>(42)));
}

}  // namespace
