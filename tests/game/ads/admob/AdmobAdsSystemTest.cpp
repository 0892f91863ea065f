/*
 * Drives the AdMob adapter against a simulated SDK whose load answers and ad events the tests send
 * by hand. The SDK's callbacks post jobs for the next frame, so a test sends an answer or event,
 * steps the app and then reads the log, the flags and the requests still pending. The phase and
 * the UTC clock come from the fixture's own members, while the manager holds the fullscreen
 * interval and the time of the last ad. Initialization must be answered and a frame run before
 * there are loads to answer, and an app-open request goes out only once the interstitial's is
 * settled.
 */
#include <gtest/gtest.h>

#include "game/ads/admob/AdmobAdsSystem.h"
#include "tests/game/ads/AdapterFixture.h"

namespace {

using Vantorel::AdFormat;
using Vantorel::AdmobAdsSystem;
using Vantorel::AdPhase;
using Vocabulary = std::vector<std::string>;

class AdmobTest : public adstest::AdapterTest<AdmobAdsSystem> {
protected:
    // Both hooks are static and read the fixture's members at each call, so a test changes the
    // phase or the time by plain assignment, even after the adapter has started.
    void SetUp() override {
        AdapterTest::SetUp();
        AdmobAdsSystem::phaseSource = [this] { return phase; };
        AdmobAdsSystem::utcClock = [this] { return utc; };
    }

    // Initializes the SDK; its completion job runs in the next frame, whose frame step then
    // issues the first requests.
    void InitSdk() {
        adapter->Initialize();
        ASSERT_TRUE(Sim().AnswerInit({}));
        app.Step();
        ASSERT_TRUE(adapter->IsSDKInitialized());
    }
    // The error text is passed on only for a failure. The step then runs the posted result and
    // lets the frame step issue whatever request has become due. A failed assertion leaves only
    // this helper, not the test that called it.
    void Answer(const std::string& format, bool ok = true, const std::string& error = "no fill") {
        ASSERT_TRUE(Sim().AnswerLoad(format, {ok, ok ? "" : error})) << format;
        app.Step();
    }
    // An app-open ad loaded (after the interstitial that the frame step asks for first).
    void LoadAppOpen() {
        InitSdk();
        // Settling the interstitial frees the shared request slot; the frame run inside Answer
        // then asks for the app-open ad that the next line answers.
        Answer("INTERSTITIAL");
        Answer("APP_OPEN_AD");
        ASSERT_TRUE(adapter->IsAppOpenAdLoaded());
    }
    // No frame is run here, unlike in Answer, so a test can queue several events and see them
    // handled together in one step.
    void Event(const std::string& format, const std::string& event, const std::string& argument = "") {
        ASSERT_TRUE(Sim().SendEvent(format, event, argument)) << format << " " << event;
    }

    // HIGH_CPM lets every format be requested; NO_ADS holds back the interstitial and the app-open
    // ad, and an empty value means that there are no phases.
    std::optional<AdPhase> phase = AdPhase::HIGH_CPM;
    // The starting point is arbitrary: only differences from it matter, as for the age of an
    // app-open ad.
    std::chrono::system_clock::time_point utc{std::chrono::hours(1000)};
};

TEST_F(AdmobTest, TheFirstFrameAfterInitializationRequestsEveryFormatAndAppOpenWaitsForTheInterstitial) {
    adapter->Initialize();
    EXPECT_EQ(Pending(), Vocabulary{"init ADMOB"});
    EXPECT_TRUE(Logged("GENERAL Initializing Google Mobile Ads..."));
    ASSERT_TRUE(Sim().AnswerInit({}));
    // The completion is only posted: nothing changes before the next frame.
    EXPECT_FALSE(adapter->IsSDKInitialized());
    app.Step();
    EXPECT_TRUE(Logged("GENERAL [OnGMAInitializedEvent]: version " + sdk::admob::MobileAds::PluginVersion()));
    EXPECT_EQ(Pending(), (Vocabulary{"load INTERSTITIAL", "load REWARDED", "load REWARDED_INTERSTITIAL"}));
    // Interstitial and app-open ads share this one slot, which is why APP_OPEN_AD is missing from
    // the pending list above.
    EXPECT_EQ(adapter->m_currentRequest, AdFormat::INTERSTITIAL);
    EXPECT_TRUE(Logged("INTERSTITIAL HIGH_CPM")) << ::testing::PrintToString(log);

    // A failed load frees the slot just as a successful one does; otherwise one missing fill would
    // block app-open ads for good.
    Answer("INTERSTITIAL", false);
    EXPECT_TRUE(Logged("INTERSTITIAL [Interstitial.OnFailedToLoadEvent]: no fill"));
    EXPECT_EQ(Pending(), (Vocabulary{"load REWARDED", "load REWARDED_INTERSTITIAL", "load APP_OPEN_AD"}));
    EXPECT_EQ(adapter->m_currentRequest, AdFormat::APP_OPEN_AD);
}

// Covers two states that are easily confused: NO_ADS forbids some formats, while an absent phase
// allows them and falls back to the normal id.
TEST_F(AdmobTest, NoAdsBlocksOnlyInterstitialAndAppOpenAndNoPhaseUsesTheNormalIds) {
    phase = AdPhase::NO_ADS;
    InitSdk();
    EXPECT_EQ(Pending(), (Vocabulary{"load REWARDED", "load REWARDED_INTERSTITIAL"}));
    Answer("REWARDED");
    EXPECT_TRUE(adapter->IsRewardedAdLoaded());
    EXPECT_FALSE(adapter->IsInterstitialAdLoaded());

    phase.reset();
    // Three distinct ids show which one was picked. The interstitial has not been requested
    // before, so it is due in the very next frame.
    adapter->m_interstitialID = {"high", "medium", "normal"};
    app.Step();
    ASSERT_FALSE(Sim().Pending().empty());
    EXPECT_EQ(Sim().Pending().back().format, "INTERSTITIAL");
    EXPECT_EQ(Sim().Pending().back().unit, "normal");
    EXPECT_TRUE(Logged("INTERSTITIAL "));
}

// With an interval of 5 and a request at 0.25, the frame at 5.25 is exactly 5.0 seconds later and
// asks for nothing; the one at 5.26 does. Steps of 0.25 are exact in binary, so the equality is a
// true one.
TEST_F(AdmobTest, AFormatIsDueOnlyWhenStrictlyMoreThanTheIntervalHasPassedSinceItsRequest) {
    manager->m_timeBetweenAdRequests = 5;
    // This phase keeps interstitial and app-open requests out of the pending list, leaving only
    // the rewarded formats to time.
    phase = AdPhase::NO_ADS;
    adapter->Initialize();
    Sim().AnswerInit({});
    app.Step(0.25, 0.25);  // the completion runs and the rewarded ad is requested at 0.25
    ASSERT_EQ(adapter->m_lastTimeRewardedAdRequested, 0.25f);
    // The rewarded load fails, so it has to be asked for again, while the rewarded interstitial
    // succeeds and needs no new request. The list can then hold only the one format under test.
    Sim().AnswerLoad("REWARDED", {false, "no fill"});
    Sim().AnswerLoad("REWARDED_INTERSTITIAL", {true, ""});
    while (app.Time().now < 5.25 - 1e-9) app.Step(0.25, 0.25);
    EXPECT_EQ(Pending(), Vocabulary{}) << "5.0 s after the request";
    app.Step(0.01, 0.01);
    EXPECT_EQ(Pending(), Vocabulary{"load REWARDED"}) << "5.01 s after the request";
}

TEST_F(AdmobTest, AnAppOpenAdExactlyFourHoursOldIsNotLoadedAndIsReplaced) {
    LoadAppOpen();
    const auto loadedAt = utc;
    // Once the request interval has passed, the ad's age alone decides whether a new one is asked
    // for.
    app.RunFor(6);  // the app-open clock is due again
    utc = loadedAt + std::chrono::hours(4) - std::chrono::seconds(1);
    EXPECT_TRUE(adapter->IsAppOpenAdLoaded());
    app.Step();
    // One second short of four hours the ad still counts as loaded, so no app-open request joins
    // the two left over from initialization.
    EXPECT_EQ(Pending(), (Vocabulary{"load REWARDED", "load REWARDED_INTERSTITIAL"}));
    // The age must be below four hours: at exactly four the ad is treated as gone, and the next
    // frame requests another.
    utc = loadedAt + std::chrono::hours(4);
    EXPECT_FALSE(adapter->IsAppOpenAdLoaded());
    app.Step();
    EXPECT_EQ(Sim().Pending().back().format, "APP_OPEN_AD");
}

// The flag marks a pause that the game caused itself, so that coming back does not bring up an
// app-open ad. It is cleared by the resume it cancels; if it stayed set, no later return to the
// app would show one.
TEST_F(AdmobTest, TheInternalPauseIsUsedUpByOneResume) {
    LoadAppOpen();
    adapter->SetAppPausedInternally();
    app.Pause(true);
    app.Pause(false);
    EXPECT_TRUE(Logged("APP_OPEN_AD App paused internally/intentionally. Show AppOpenAd cancelled"));
    EXPECT_FALSE(adapter->m_appOpenShowing);
    app.Pause(true);
    app.Pause(false);
    EXPECT_TRUE(Logged("APP_OPEN_AD AppOpenAd is loaded -> Showing AppOpenAd..."));
    EXPECT_TRUE(adapter->m_appOpenShowing);
    EXPECT_FALSE(manager->m_checkForAppOpenAdAtStartup);
}

TEST_F(AdmobTest, TheFirstResumeIsIgnoredWhenTheLaunchPauseFlagIsSet) {
    LoadAppOpen();
    adapter->m_appJustLaunchedPause = true;
    // The log is emptied first, so finding it empty after the resume proves that the ignored one
    // returns without even a refusal line.
    TakeLog();
    app.Pause(false);
    EXPECT_TRUE(TakeLog().empty());
    app.Pause(false);
    EXPECT_TRUE(Logged("APP_OPEN_AD AppOpenAd is loaded -> Showing AppOpenAd..."));
}

TEST_F(AdmobTest, AnInterstitialIsRefusedAtExactlyTheIntervalAndShownJustAfter) {
    InitSdk();
    Answer("INTERSTITIAL");
    ASSERT_TRUE(adapter->IsInterstitialAdLoaded());
    // The difference is exactly the 30-second interval, and only a longer one is accepted. Moving
    // the time back by 0.5 makes it 30.5 and the same ad is shown.
    manager->m_lastTimeFullScreenAdShown = static_cast<float>(app.Time().now) - 30;
    EXPECT_FALSE(adapter->WillInterstitialBeShown()) << "exactly the interval";
    adapter->ShowInterstitialAd();
    EXPECT_TRUE(Logged("INTERSTITIAL Max interstitial interval has not been reached. Show interstitial cancelled"));
    manager->m_lastTimeFullScreenAdShown -= 0.5f;
    EXPECT_TRUE(adapter->WillInterstitialBeShown());
    adapter->ShowInterstitialAd();
    EXPECT_TRUE(Logged("INTERSTITIAL Interstitial is loaded -> Showing interstitial..."));
}

TEST_F(AdmobTest, ShowingAnInterstitialPausesTheAppAndItsReturnOffersNoAppOpenAd) {
    LoadAppOpen();
    // A last ad far in the past takes the interval out of play, so the first show can only depend
    // on the ad being loaded.
    manager->m_lastTimeFullScreenAdShown = -100;
    adapter->m_currentRequest.reset();
    Sim().AnswerLoad("INTERSTITIAL", {true, ""});
    // The load handler is called directly with an ad of its own, so the test does not depend on an
    // interstitial request still being pending.
    adapter->InterstitialHandleOnRequestResult(AdmobAdsSystem::Self(adapter),
                                               std::make_unique<sdk::admob::InterstitialAd>("unit"), std::nullopt);
    app.Step();
    adapter->ShowInterstitialAd();
    EXPECT_TRUE(Logged("INTERSTITIAL Interstitial is loaded -> Showing interstitial..."));
    Event("INTERSTITIAL", "open");
    Event("INTERSTITIAL", "close");
    // An app-open ad is loaded throughout, so without the internal-pause flag this return would
    // show it right after the interstitial. The line is there before any frame is run: the resume
    // is handled at once, unlike the SDK's callbacks.
    EXPECT_TRUE(Logged("APP_OPEN_AD App paused internally/intentionally. Show AppOpenAd cancelled"));
    app.Step();
    EXPECT_TRUE(Logged("INTERSTITIAL [Interstitial.OnClosedEvent]"));
    // The closing job stamps the current time, not the show itself, so the interval counts from
    // the end of the ad. The show that follows is refused because no time has passed since.
    EXPECT_FLOAT_EQ(manager->m_lastTimeFullScreenAdShown, static_cast<float>(app.Time().now));
    adapter->ShowInterstitialAd();
    EXPECT_TRUE(Logged("INTERSTITIAL Max interstitial interval has not been reached. Show interstitial cancelled"));
}

// The error decides even when an ad comes with it. The requested flag is cleared as after any
// failed load, so the format can be asked for again.
TEST_F(AdmobTest, ALoadResultWithBothAnAdAndAnErrorIsAFailure) {
    InitSdk();
    adapter->RewardedHandleOnRequestResult(AdmobAdsSystem::Self(adapter), std::make_unique<sdk::admob::RewardedAd>("u"),
                                           sdk::admob::LoadAdError{3, "both"});
    app.Step();
    EXPECT_TRUE(Logged("REWARDED [Rewarded.OnFailedToLoadEvent]: both"));
    EXPECT_FALSE(adapter->IsRewardedAdLoaded());
    EXPECT_FALSE(adapter->m_rewardedRequested);
}

TEST_F(AdmobTest, TheRewardComesBeforeTheCloseAndTwoCallbacksOfOneFrameRunInPostingOrder) {
    InitSdk();
    Answer("REWARDED");
    std::vector<std::string> order;
    // The entry records the last-shown time at the moment of the reward. -30 means that the
    // closing job, which would overwrite it, had not yet run.
    AdmobAdsSystem::OnRewardEarned->Subscribe(
        this, [&] { order.push_back("reward " + std::to_string(manager->m_lastTimeFullScreenAdShown)); });
    manager->m_lastTimeFullScreenAdShown = -30;
    adapter->ShowRewarded();
    ASSERT_TRUE(adapter->m_rewardedShowing);
    Event("REWARDED", "click");
    Event("REWARDED", "impression");
    Event("REWARDED", "reward");
    Event("REWARDED", "close");
    EXPECT_FALSE(Logged("REWARDED [Rewarded.OnClickedEvent]")) << "the jobs wait for the next frame";
    TakeLog();
    app.Step();
    const Vocabulary expected{"REWARDED [Rewarded.OnClickedEvent]", "REWARDED [Rewarded.OnDidRecordImpressionEvent]",
                              "REWARDED [Rewarded.OnUserEarnedRewardEvent]", "REWARDED [Rewarded.OnClosedEvent]"};
    Vocabulary got = TakeLog();
    // Only the first four lines are compared, since the frame step may log new requests after the
    // jobs. Taking the smaller size keeps a short log from being padded with empty strings.
    got.resize(std::min(got.size(), expected.size()));
    EXPECT_EQ(got, expected);
    EXPECT_EQ(order, Vocabulary{"reward -30.000000"});
    EXPECT_FALSE(adapter->m_rewardedShowing);
    // No resume came to use up the internal pause set by the show, so it is still pending.
    EXPECT_TRUE(adapter->m_appPausedInternally);
}

TEST_F(AdmobTest, ClosingAnAppOpenAdRefusesANestedShowAndAPaidEventAfterItHasNoClassName) {
    LoadAppOpen();
    adapter->ShowAppOpenAd();
    Event("APP_OPEN_AD", "open");
    app.Step();
    EXPECT_TRUE(adapter->m_isShowingAppOpenAd);
    std::string nested;
    // The closed event is raised while the ad still counts as showing, so a listener that asks for
    // another at once is refused; the flag is cleared only afterwards. The last log line is copied
    // inside the listener because later lines would hide it.
    AdmobAdsSystem::OnAppOpenAdClosed->Subscribe(this, [&] {
        adapter->ShowAppOpenAd();
        nested = log.back();
    });
    std::vector<std::string> classNames;
    AdmobAdsSystem::OnPaidEvent->Subscribe(this, [&](const sdk::admob::AdValue& value, const std::string& name) {
        classNames.push_back(std::to_string(value.Value) + value.CurrencyCode + " " + name);
    });
    // The payment is posted before the close, so the ad still exists when its job runs and can
    // name its adapter class. For the later payment m_appOpenAd is already null, and the name is
    // empty: "20USD " ends with the space alone.
    Event("APP_OPEN_AD", "paid", "1500 EUR");
    Event("APP_OPEN_AD", "close");
    app.Step();
    EXPECT_EQ(nested, "APP_OPEN_AD AppOpenAd is already being shown. Show AppOpenAd cancelled");
    EXPECT_FALSE(adapter->m_isShowingAppOpenAd);
    EXPECT_FALSE(adapter->m_appOpenShowing);
    EXPECT_EQ(adapter->m_appOpenAd, nullptr);
    adapter->AppOpenAdHandleOnPaidEvent(AdmobAdsSystem::Self(adapter), {20, "USD"});
    app.Step();
    EXPECT_EQ(classNames, (Vocabulary{"1500EUR SimulatedAdmobAdapter", "20USD "}));
}

TEST_F(AdmobTest, AShowFailureClearsTheShowingFlagWithoutReportingTheFormat) {
    InitSdk();
    Answer("INTERSTITIAL");
    manager->m_lastTimeFullScreenAdShown = -100;
    std::vector<std::string> states;
    // The subscription comes after the load, so the load's own report is not collected and the
    // list holds only what the failed show would raise.
    AdmobAdsSystem::OnAdStateChanged->Subscribe(this, [&](AdFormat f, bool loaded) {
        states.push_back(Vantorel::ToString(f) + (loaded ? " true" : " false"));
    });
    adapter->ShowInterstitialAd();
    Event("INTERSTITIAL", "showfail", "no window");
    app.Step();
    EXPECT_TRUE(Logged("INTERSTITIAL [Interstitial.OnFailedToShowEvent]: no window"));
    EXPECT_FALSE(adapter->m_interstitialShowing);
    EXPECT_EQ(states, Vocabulary{});
}

// Both callbacks are posted while the adapter is alive but run after it has been removed. Self
// gives the job a handle it can check, so it neither logs nor raises an event.
TEST_F(AdmobTest, AJobPostedForAnAdapterThatHasGoneDoesNothing) {
    InitSdk();
    adapter->RewardedHandleOnClicked(AdmobAdsSystem::Self(adapter));
    adapter->InterstitialHandleOnRequestResult(AdmobAdsSystem::Self(adapter),
                                               std::make_unique<sdk::admob::InterstitialAd>("u"), std::nullopt);
    engine::Destroy(adapter);
    app.Step();  // removed at the end of this frame; the jobs run in the next
    TakeLog();
    int raised = 0;
    // The event is static and outlives the adapter, so a load job that still ran would be counted
    // here.
    AdmobAdsSystem::OnInterstitialLoaded->Subscribe(this, [&] { ++raised; });
    app.Step();
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_EQ(raised, 0);
}

TEST_F(AdmobTest, ShutDownBeforeInitializationDoesNothingAndAfterItDestroysEveryAd) {
    adapter->ShutDown();
    EXPECT_TRUE(TakeLog().empty());
    InitSdk();
    Answer("INTERSTITIAL");
    Answer("REWARDED");
    // The banner is shown so that shutting down has one to disable.
    adapter->ShowBanner(false);
    Vocabulary states;
    AdmobAdsSystem::OnAdStateChanged->Subscribe(this, [&](AdFormat f, bool loaded) {
        states.push_back(Vantorel::ToString(f) + (loaded ? " true" : " false"));
    });
    adapter->ShutDown();
    EXPECT_TRUE(Logged("BANNER Banner DISABLED"));
    EXPECT_FALSE(adapter->IsInterstitialAdLoaded());
    EXPECT_FALSE(adapter->IsRewardedAdLoaded());
    // The loaded checks above are already false although the object remains, so a non-null handle
    // must not be taken for an ad that can be shown.
    EXPECT_NE(adapter->m_interstitialAd, nullptr) << "handles are left as they are";
    // The banner is reported twice, and the other four formats once each, even the two whose loads
    // were never answered. Listeners must therefore accept repeated false reports.
    EXPECT_EQ(states, (Vocabulary{"BANNER false", "BANNER false", "INTERSTITIAL false", "REWARDED false",
                                  "REWARDED_INTERSTITIAL false", "APP_OPEN_AD false"}));
}

// Each refused call logs one line, from the first guard that fails. The app-open call comes before
// initialization yet reports "not enabled", so that guard precedes the SDK one. The rewarded
// interstitial is both disabled and not loaded, and again "not enabled" wins. ShowRewarded moves
// from the SDK guard to the loaded guard once the SDK is up.
TEST_F(AdmobTest, ShowGuardsRefuseInTheirOrder) {
    adapter->ShowRewarded();
    adapter->ShowInterstitialAd();
    manager->m_useAppOpenAd = false;
    adapter->ShowAppOpenAd();
    InitSdk();
    manager->m_useRewardedInterstitial = false;
    adapter->ShowRewardedInterstitial();
    adapter->ShowRewarded();
    EXPECT_EQ(Count("REWARDED Admob SDK not initialized. Show rewarded ad cancelled"), 1);
    EXPECT_EQ(Count("INTERSTITIAL Admob SDK not initialized. Show interstitial cancelled"), 1);
    EXPECT_EQ(Count("APP_OPEN_AD AppOpenAd is not enabled. Show AppOpenAd cancelled"), 1);
    EXPECT_EQ(Count("REWARDED_INTERSTITIAL Rewarded Interstitial ad is not enabled. Show rewarded interstitialad "
                    "cancelled"),
              1);
    EXPECT_EQ(Count("REWARDED Rewarded ad not loaded. Show rewarded ad cancelled"), 1);
}

}  // namespace
