// The consent step before the network starts, and reopening the privacy form.
#include <gtest/gtest.h>

#include "game/ads/FamiliesProfile.h"
#include "tests/game/ads/AdsFixture.h"

namespace {

using adstest::AdsTest;
using sdk::consent::ConsentInformation;
using sdk::consent::PrivacyOptionsRequirementStatus;
using Vantorel::AdsManager;
using Strings = std::vector<std::string>;

// Records the order in which consent completion, the enabling of form changes and the choice of
// network are announced, then compares it with what a scripted consent service should lead to.
// Each test sets the script first and starts the manager afterwards, because the start-up reads
// it. Completion comes before the network in each expected order, but completion alone does not
// mean that ads start. The later tests press the privacy form again and count its loads, including
// the waits after failures.
class AdsConsentTest : public AdsTest {
protected:
    // The handlers are in place before a test body starts the manager, so the first announcement
    // is not missed.
    void SetUp() override {
        AdsManager::OnConsentProcessCompleted->Subscribe(this, [this] { order.push_back("completed"); });
        AdsManager::OnConsentFormModificationEnabled->Subscribe(this, [this] { order.push_back("modification"); });
        AdsManager::OnAdNetworkSelected->Subscribe(this, [this](auto) { order.push_back("network"); });
    }
    // The handlers capture this fixture and append to its list, so they must be gone before it is
    // destroyed.
    void TearDown() override {
        AdsManager::OnConsentProcessCompleted->Unsubscribe(this);
        AdsManager::OnConsentFormModificationEnabled->Unsubscribe(this);
        AdsManager::OnAdNetworkSelected->Unsubscribe(this);
    }
    sdk::consent::ConsentScript& Script() { return ConsentInformation::script.Get(); }

    Strings order;
};

// The manager's child-directed flag must be set before the start, since it is read back from the
// consent request, where it appears as the under-age tag.
TEST_F(AdsConsentTest, RequestCarriesTheChildDirectedTag) {
    StartServing([](AdsManager& manager) { manager.m_tagForChildDirectedTreatment = true; });
    ASSERT_TRUE(ConsentInformation::LastRequest());
    EXPECT_TRUE(ConsentInformation::LastRequest()->TagForUnderAgeOfConsent);
}

// The families profile asks a grown-up (the parental gate, here scripted) before the first
// consent form: the question comes before the form, and only when a form is to be shown; a
// closed gate leaves consent ungathered and the network unstarted.
struct GateCase {
    const char* name;
    PrivacyOptionsRequirementStatus status;
    bool profile;
    // The answer the gate would give. It is false in the two cases that must not ask, so ads
    // starting there shows that the gate was not consulted.
    bool passed;
    Strings order;
};

class AdsConsentGateTest : public AdsConsentTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(AdsConsentGateTest, TheFirstFormWaitsForTheGrownUpsAnswer) {
    const GateCase& c = GetParam();
    Script().status = c.status;
    // Takes the place of the form and reports at once that it closed without an error, which lets
    // the start-up carry on.
    ConsentInformation::presenter = [this](std::function<void(std::optional<sdk::consent::FormError>)> done) {
        order.push_back("form");
        done(std::nullopt);
    };
    // The answer is copied into the closure, so the check does not depend on the test's local
    // reference.
    Vantorel::FamiliesProfile::grownUpCheck = [this, passed = c.passed](std::function<void(bool)> done) {
        order.push_back("gate");
        done(passed);
    };
    StartServing([&c](AdsManager& manager) { manager.m_familiesProfile = c.profile; });
    app.RunFor(2);
    EXPECT_EQ(order, c.order);
    // Whether ads should start is read from the expected order, so the adapter and log checks
    // cannot disagree with it.
    const bool started = std::find(c.order.begin(), c.order.end(), "network") != c.order.end();
    EXPECT_EQ(Adapter() != nullptr, started);
    EXPECT_EQ(Logged("Consent form not shown: the grown-up's gate was closed"), !started);
    // Holds for the closed gate too: the step counts as completed although no network starts.
    EXPECT_TRUE(ads->IsConsentProcessCompleted());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdsConsentGateTest,
    ::testing::Values(
        GateCase{"Passed",
                 PrivacyOptionsRequirementStatus::Required,
                 true,
                 true,
                 {"gate", "form", "completed", "modification", "network"}},
        GateCase{"Closed", PrivacyOptionsRequirementStatus::Required, true, false, {"gate", "completed"}},
        GateCase{"NoFormToShow", PrivacyOptionsRequirementStatus::NotRequired, true, false, {"completed", "network"}},
        GateCase{"ProfileOff",
                 PrivacyOptionsRequirementStatus::Required,
                 false,
                 false,
                 {"form", "completed", "modification", "network"}}),
    [](const ::testing::TestParamInfo<GateCase>& gateCase) { return std::string(gateCase.param.name); });

// Error 3 is the one refresh error here that lets ads start. The normal "updated" path is skipped,
// so nothing announces that the form can be changed.
TEST_F(AdsConsentTest, RefreshErrorThreeStillBringsAdsUp) {
    Script().refreshError = 3;
    StartServing();
    EXPECT_TRUE(Logged("Error 3: Publishers misconfig. Initialize Ad System"));
    EXPECT_FALSE(Logged("Consent info updated"));
    EXPECT_NE(Adapter(), nullptr);
    EXPECT_EQ(order, (Strings{"completed", "network"}));
}

// With any other code, here 2, the step does not even complete. The last log line is still the one
// from before the refresh, so the error leaves no trace in the log.
TEST_F(AdsConsentTest, OtherRefreshErrorStopsAdsSilently) {
    Script().refreshError = 2;
    Start();
    app.RunFor(5);
    EXPECT_EQ(Adapter(), nullptr);
    EXPECT_FALSE(ads->IsConsentProcessCompleted());
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(adLog.back(), "AdsInfo Retrieved");
}

TEST_F(AdsConsentTest, RequiredFormEnablesModificationBeforeTheNetwork) {
    Script().status = PrivacyOptionsRequirementStatus::Required;
    StartServing();
    EXPECT_TRUE(Logged("PrivacyOptionsRequirementStatus: Required"));
    EXPECT_TRUE(ads->IsUserUnderGDPR());
    EXPECT_TRUE(ads->IsConsentFormModificationEnabled());
    EXPECT_EQ(order, (Strings{"completed", "modification", "network"}));
}

TEST_F(AdsConsentTest, NotRequiredEnablesNoModification) {
    StartServing();
    EXPECT_FALSE(ads->IsUserUnderGDPR());
    EXPECT_FALSE(ads->IsConsentFormModificationEnabled());
    EXPECT_EQ(order, (Strings{"completed", "network"}));
}

// Being refused ads is an outcome of the step, not a failure of it: completion is announced and no
// network follows.
TEST_F(AdsConsentTest, AdsThatMayNotBeRequestedStayOff) {
    Script().canRequestAds = false;
    Start();
    app.RunFor(5);
    EXPECT_TRUE(Logged("Cannot request Ads"));
    EXPECT_TRUE(ads->IsConsentProcessCompleted());
    EXPECT_EQ(Adapter(), nullptr);
    EXPECT_EQ(order, Strings{"completed"});
}

// Unlike a failed refresh, an error from the form still completes the step, so code waiting for
// completion goes on, without ads.
TEST_F(AdsConsentTest, FailedGatheringCompletesTheStepWithoutAds) {
    Script().status = PrivacyOptionsRequirementStatus::Required;
    Script().formError = 5;
    Start();
    app.RunFor(5);
    EXPECT_TRUE(Logged("Consent gathering failed: 5. Error msg:scripted error 5"));
    EXPECT_EQ(order, Strings{"completed"});
    EXPECT_EQ(Adapter(), nullptr);
}

// Completion is raised on the first call only; listeners may rely on hearing it once.
TEST_F(AdsConsentTest, CompletingTwiceRaisesOnce) {
    Start();
    ads->CompleteConsentProcess();
    ads->CompleteConsentProcess();
    EXPECT_EQ(order, Strings{"completed"});
}

TEST_F(AdsConsentTest, ReopenedFormLoadsAndShows) {
    StartServing();
    // Drops the start-up lines so that the comparison below sees only what the press caused.
    adLog.clear();
    ads->ShowConsentForm();
    app.RunFor(0.2);
    EXPECT_EQ(adLog, (Strings{"Loading Consent Form", "Consent form loaded. Showing form..."}));
    // Closed: a later press opens it again.
    ads->ShowConsentForm();
    app.RunFor(0.2);
    EXPECT_EQ(sdk::consent::ConsentForm::LoadCount(), 2);
}

TEST_F(AdsConsentTest, FailedLoadsWaitLongerEachTimeThenGiveUp) {
    // More failures than the manager has tries, so the sequence ends by giving up and not by a
    // success.
    Script().reopenLoadFailures = 100;
    StartServing();
    std::vector<double> loads;
    // Keyed by the local vector it fills, so it can be removed separately at the end, before that
    // vector goes out of scope.
    AdsManager::OnLogSent->Subscribe(&loads, [&](const std::string& text, auto) {
        if (text == "Loading Consent Form") loads.push_back(app.Time().now);
    });
    ads->ShowConsentForm();
    // The nine waits add up to 63 + 3 * 60 = 243 s, so 300 s covers all ten loads and would show
    // an eleventh.
    app.RunFor(300);
    ASSERT_EQ(loads.size(), 10u);
    // The wait doubles from 1 s and is held at 60 s, where the next doubling would give 64.
    const double waits[] = {1, 2, 4, 8, 16, 32, 60, 60, 60};
    for (std::size_t i = 0; i < 9; ++i) EXPECT_NEAR(loads[i + 1] - loads[i], waits[i], 0.05) << i;
    EXPECT_TRUE(Logged("Consent form could not be loaded, giving up"));
    EXPECT_TRUE(Logged("Error loading consent form. Error code: 1. Error msg:scripted error 1"));
    // A later press starts again.
    ads->ShowConsentForm();
    app.Step();
    EXPECT_EQ(loads.size(), 11u);
    AdsManager::OnLogSent->Unsubscribe(&loads);
}

// The press during the wait must neither load at once nor start a second chain. Loads fall at
// about 0, 1 and 3 s: two scripted failures with waits of 1 and 2 s, then the success. A second
// chain would push the count above 3.
TEST_F(AdsConsentTest, PressWhileALoadIsPendingDoesNothing) {
    Script().reopenLoadFailures = 2;
    StartServing();
    ads->ShowConsentForm();
    app.RunFor(0.5);  // the first load failed; the next waits 1 s
    ads->ShowConsentForm();
    app.RunFor(0.1);
    EXPECT_EQ(sdk::consent::ConsentForm::LoadCount(), 1);
    app.RunFor(4);
    EXPECT_EQ(sdk::consent::ConsentForm::LoadCount(), 3);
    EXPECT_TRUE(Logged("Consent form loaded. Showing form..."));
}

// A form that loads but cannot be shown is loaded anew instead of shown again, after the same
// first wait of 1 s: one load by 0.5 s, two by 1.5 s.
TEST_F(AdsConsentTest, FailedShowLoadsAgainAfterAWait) {
    Script().reopenShowError = 4;
    StartServing();
    ads->ShowConsentForm();
    app.RunFor(0.5);
    EXPECT_TRUE(Logged("Error showing consent form. Error code: 4. Error msg:scripted error 4"));
    EXPECT_EQ(sdk::consent::ConsentForm::LoadCount(), 1);
    app.RunFor(1);
    EXPECT_EQ(sdk::consent::ConsentForm::LoadCount(), 2);
}

}  // namespace
