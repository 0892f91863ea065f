// Analytics and remote configuration: the dependency check and the fetch complete on the
// stand-in's worker thread and reach the managers through the main-thread queue.
#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/backends/headless/HeadlessPlatform.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/services/Log.h"
#include "game/firebase/FirebaseManager.h"
#include "game/firebase/RemoteConfigManager.h"
#include "scenes/StandInClock.h"
#include "sdk/firebase/AnalyticsSink.h"
#include "sdk/firebase/RemoteConfig.h"

namespace {

using sdk::firebase::AnalyticsEvent;
using Events = std::vector<AnalyticsEvent>;

// The scene is not built by the constructor but by Start(), so a test can first script what the
// Firebase side will answer, subscribe to signals or begin a log capture, and only then let the
// managers come up. Until Start() has run, both manager pointers are null.
class FirebaseManagerThreadTest : public ::testing::Test {
protected:
    // The app has its own options with a fixed seed and a headless platform; time passes only when
    // a test calls RunFor.
    FirebaseManagerThreadTest() : app(Options(), std::make_unique<engine::HeadlessPlatform>()) {}

    static engine::AppOptions Options() {
        engine::AppOptions options;
        options.seed = 5;
        return options;
    }

    // LoadNow runs the registered builder before it returns, so the two manager pointers can be
    // used on the next line. No frame has run by then, which lets a test act in the gap before the
    // dependency check reports back.
    void Start() {
        app.Scenes().Register("Firebase", [this](engine::Scene& scene) {
            engine::Object* root = scene.CreateRoot("Managers");
            root->AddComponent<scenes::StandInClock>();
            firebase = root->AddComponent<FirebaseManager>();
            remote = root->AddComponent<RemoteConfigManager>();
        });
        app.Scenes().LoadNow("Firebase");
    }

    engine::App app;
    FirebaseManager* firebase = nullptr;
    RemoteConfigManager* remote = nullptr;
};

// Covers both paths of FirebaseEvent: before readiness an event waits in eventList, and afterwards
// it goes straight to the sink.
TEST_F(FirebaseManagerThreadTest, QueuedEventsAreSentOnceAfterTheCheckInOrder) {
    Start();
    firebase->FirebaseEvent("level", "size", "9");
    firebase->FirebaseEvent("hint", "word", "GATO");
    // Nothing can have been sent yet, because the result of the check needs a running frame to
    // reach the manager.
    EXPECT_TRUE(sdk::firebase::AnalyticsSink::Take().empty());
    app.RunFor(0.3);
    EXPECT_TRUE(firebase->IsFireBaseReady());
    EXPECT_EQ(sdk::firebase::AnalyticsSink::Take(), (Events{{"level", {{"size", "9"}}}, {"hint", {{"word", "GATO"}}}}));
    EXPECT_TRUE(firebase->eventList.empty());
    app.RunFor(1);
    // Take hands over what has gathered since the last call, so an empty result after another
    // second shows that the queued events were not sent a second time.
    EXPECT_TRUE(sdk::firebase::AnalyticsSink::Take().empty());
    // Once ready, events go out at once.
    firebase->FirebaseEvent("end", "time", "30");
    EXPECT_EQ(sdk::firebase::AnalyticsSink::Take(), (Events{{"end", {{"time", "30"}}}}));
}

// Unlike FirebaseEvent, these three calls keep nothing for later. Half a second is enough for the
// check to pass, as the test above is ready after 0.3, and still none of the events turns up.
TEST_F(FirebaseManagerThreadTest, EventsLoggedBeforeReadinessAreDropped) {
    Start();
    firebase->LogEvent("low_memory", "memory", "4");
    firebase->LogEvent("ANR", std::vector<sdk::firebase::Parameter>{{"count", "1"}});
    firebase->FirebaseEventMultiParam("multi", {{"a", "1"}});
    app.RunFor(0.5);
    EXPECT_TRUE(sdk::firebase::AnalyticsSink::Take().empty());
}

// Tries 0, 3 and 4 pairs, the upper limit and the counts just outside the range. Four pairs lose
// the whole event; it is not cut down to its first three.
TEST_F(FirebaseManagerThreadTest, MultiParamSendsOneToThreePairsOnly) {
    Start();
    // Readiness has to come first, or all three events would be dropped whatever their number of
    // pairs.
    app.RunFor(0.3);
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    firebase->FirebaseEventMultiParam("none", Pairs{});
    firebase->FirebaseEventMultiParam("three", Pairs{{"a", "1"}, {"b", "2"}, {"c", "3"}});
    firebase->FirebaseEventMultiParam("four", Pairs{{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}});
    EXPECT_EQ(sdk::firebase::AnalyticsSink::Take(), (Events{{"three", {{"a", "1"}, {"b", "2"}, {"c", "3"}}}}));
}

TEST_F(FirebaseManagerThreadTest, FailedCheckLogsOnceAndNeverFetches) {
    // Set before Start(), since the managers begin the check once they are in the scene.
    sdk::firebase::FirebaseApp::scriptedStatus = sdk::firebase::DependencyStatus{"UnavailableMissing"};
    engine::LogCapture log;
    Start();
    firebase->FirebaseEvent("level", "size", "9");
    // Far longer than a check takes, so a repeated error message or a late fetch would show in the
    // log.
    app.RunFor(12);
    EXPECT_EQ(log.Count("Could not resolve all Firebase dependencies: UnavailableMissing"), 1);
    EXPECT_FALSE(log.Contains("initRemote"));
    EXPECT_FALSE(firebase->isFirebaseReady_);
    EXPECT_FALSE(firebase->isRemoteReady_);
    EXPECT_EQ(firebase->eventList.size(), 1u);  // kept, never sent
    EXPECT_TRUE(sdk::firebase::AnalyticsSink::Take().empty());
}

TEST_F(FirebaseManagerThreadTest, SuccessfulFetchRaisesTheRemoteFlagAndServesTheValues) {
    sdk::firebase::RemoteConfig::SetServedValues({{"AdSettings", "{\"TimeNoAds\": 5}"}});
    int ready = 0;
    // Subscribed before the managers exist, so the count includes the very first raise; exactly
    // one is expected.
    RemoteConfigManager::OnRemoteConfigReady->Subscribe(this, [&] { ++ready; });
    engine::LogCapture log;
    Start();
    // The served values exist already, but a read sees them only after a fetch has brought them
    // in.
    EXPECT_EQ(sdk::firebase::RemoteConfig::GetStringValue("AdSettings"), "");
    app.RunFor(0.5);
    EXPECT_TRUE(log.Contains("initRemote"));
    EXPECT_TRUE(firebase->isRemoteReady_);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(sdk::firebase::RemoteConfig::GetStringValue("AdSettings"), "{\"TimeNoAds\": 5}");
    EXPECT_EQ(sdk::firebase::RemoteConfig::GetStringValue("Other"), "");
}

TEST_F(FirebaseManagerThreadTest, FailedFetchesLeaveTheRemoteFlagDown) {
    for (auto outcome : {sdk::firebase::FetchOutcome::Fault, sdk::firebase::FetchOutcome::Cancelled,
                         sdk::firebase::FetchOutcome::Never}) {
        // Each outcome runs in an app of its own, so a flag raised in one round cannot carry over
        // to the next. The fixture's app stays without a scene here.
        engine::App fresh(Options(), std::make_unique<engine::HeadlessPlatform>());
        sdk::firebase::RemoteConfig::SetServedValues({{"AdSettings", "{}"}});
        sdk::firebase::RemoteConfig::scriptedFetch = outcome;
        FirebaseManager* manager = nullptr;
        fresh.Scenes().Register("Firebase", [&](engine::Scene& scene) {
            engine::Object* root = scene.CreateRoot("Managers");
            root->AddComponent<scenes::StandInClock>();
            manager = root->AddComponent<FirebaseManager>();
            root->AddComponent<RemoteConfigManager>();
        });
        fresh.Scenes().LoadNow("Firebase");
        fresh.RunFor(1);
        // The check itself passed, so the lowered remote flag below comes from the fetch alone.
        EXPECT_TRUE(manager->isFirebaseReady_);
        EXPECT_FALSE(manager->isRemoteReady_);
        EXPECT_EQ(sdk::firebase::RemoteConfig::GetStringValue("AdSettings"), "");
    }
}

// The two kinds treat a duplicate differently. A second FirebaseManager is removed from its
// object, while a second RemoteConfigManager stays and works, though Instance() still returns the
// first.
TEST_F(FirebaseManagerThreadTest, SecondManagersOfEachKind) {
    Start();
    engine::Object* second = app.Scenes().Active()->CreateRoot("Second");
    auto* secondRemote = second->AddComponent<RemoteConfigManager>();
    // This pointer must not be followed after the run, because the component is no longer on its
    // object by then.
    auto* secondFirebase = second->AddComponent<FirebaseManager>();
    // Capturing begins after Start(), so the two fetch messages counted below were both written
    // during the run.
    engine::LogCapture log;
    app.RunFor(0.5);
    EXPECT_EQ(FirebaseManager::Instance->Get(), firebase);
    EXPECT_EQ(second->GetComponent<FirebaseManager>(), nullptr);
    (void)secondFirebase;
    EXPECT_EQ(RemoteConfigManager::Instance(), remote);
    ASSERT_EQ(second->GetComponent<RemoteConfigManager>(), secondRemote);
    // Both remote-configuration managers start a fetch on readiness.
    EXPECT_EQ(log.Count("initRemote"), 2);
}

}  // namespace
