/*
 * Walks the review client through its two stages, a request whose result is then needed for the
 * launch, with the outcome picked beforehand through static settings. Nothing completes inside the
 * call that starts it, so the tests step the app by hand and check each operation before and
 * after. A component in the scene records focus changes, which tell an outcome that shows a dialog
 * from one that finishes without it.
 */
#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/backends/headless/HeadlessPlatform.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "sdk/review/ReviewClient.h"
#include "tests/engine/TestApp.h"

namespace {

using sdk::review::Outcome;
using sdk::review::ReviewClient;
using sdk::review::ReviewErrorCode;

// Records the focus notifications the app hands out.
class FocusWatcher final : public engine::Behaviour {
public:
    std::vector<bool> focus;

protected:
    void OnAppFocus(bool focused) override { focus.push_back(focused); }
};

class ReviewClientTest : public enginetest::EngineTest {
protected:
    ReviewClientTest() {
        Load([](engine::Scene& scene) { scene.CreateRoot("Watcher")->AddComponent<FocusWatcher>(); });
        watcher = engine::Find("Watcher")->GetComponent<FocusWatcher>();
    }
    FocusWatcher* watcher = nullptr;
};

TEST_F(ReviewClientTest, OperationsCompleteOnALaterFrameWithTheChosenOutcome) {
    // The outcome to simulate and the error code expected at each stage.
    struct Case {
        Outcome outcome;
        ReviewErrorCode request;
        ReviewErrorCode launch;
    };
    const Case cases[] = {
        {Outcome::RequestError, ReviewErrorCode::RequestFailed, ReviewErrorCode::NoError},
        {Outcome::LaunchError, ReviewErrorCode::NoError, ReviewErrorCode::LaunchFailed},
        {Outcome::Silent, ReviewErrorCode::NoError, ReviewErrorCode::NoError},
    };
    auto client = ReviewClient::Create();
    for (const Case& c : cases) {
        // Static, so it outlives a client and a test; each test using the client sets it before
        // its request.
        ReviewClient::outcome = c.outcome;
        auto request = client->RequestReviewFlow();
        EXPECT_FALSE(request->IsDone());
        app.Step();
        ASSERT_TRUE(request->IsDone());
        EXPECT_EQ(request->Error(), c.request);
        EXPECT_EQ(request->GetResult().has_value(), c.request == ReviewErrorCode::NoError);
        // A failed request carries no result to launch with, so the RequestError case ends here
        // and its launch code is not checked.
        if (!request->GetResult()) continue;
        bool completed = false;
        auto launch = client->LaunchReviewFlow(*request->GetResult(), [&] { completed = true; });
        EXPECT_FALSE(launch->IsDone());
        app.Step();
        EXPECT_TRUE(launch->IsDone());
        // The callback runs for a failed launch as well, so completion alone does not mean
        // success.
        EXPECT_TRUE(completed);
        EXPECT_EQ(launch->Error(), c.launch);
    }
    EXPECT_TRUE(watcher->focus.empty());
}

TEST_F(ReviewClientTest, TheDialogTakesTheFocusWhileItIsUp) {
    ReviewClient::outcome = Outcome::Dialog;
    ReviewClient::dialogSeconds = 1.0;
    auto client = ReviewClient::Create();
    auto request = client->RequestReviewFlow();
    app.Step();
    // The result may be dereferenced only because the Step above completed the request.
    auto launch = client->LaunchReviewFlow(*request->GetResult(), {});
    app.Step();
    EXPECT_EQ(watcher->focus, std::vector<bool>{false});
    // With 1.0 second of dialog, 0.9 leaves it up, and a further 0.2 makes 1.1 and closes it.
    app.RunFor(0.9);
    EXPECT_FALSE(launch->IsDone());
    app.RunFor(0.2);
    EXPECT_TRUE(launch->IsDone());
    EXPECT_EQ(launch->Error(), ReviewErrorCode::NoError);
    // Exactly one loss and one return, with no repeated notifications while the dialog was up.
    EXPECT_EQ(watcher->focus, (std::vector<bool>{false, true}));
}

TEST(ReviewOutcomeTest, TheRunnerNamesOfTheOutcomes) {
    EXPECT_EQ(sdk::review::ParseOutcome("error"), Outcome::RequestError);
    EXPECT_EQ(sdk::review::ParseOutcome("launch-error"), Outcome::LaunchError);
    EXPECT_EQ(sdk::review::ParseOutcome("dialog"), Outcome::Dialog);
    EXPECT_EQ(sdk::review::ParseOutcome("silent"), Outcome::Silent);
    // Names are matched with their case, and an unknown one gives no value instead of a default
    // outcome.
    EXPECT_EQ(sdk::review::ParseOutcome("Silent"), std::nullopt);
}

}  // namespace
