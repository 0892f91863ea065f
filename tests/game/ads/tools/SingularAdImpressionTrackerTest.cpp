// Paid events of both networks reach the attribution stand-in as ad-revenue records.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "game/ads/AdsManager.h"
#include "game/ads/tools/SingularAdImpressionTracker.h"
#include "sdk/attribution/Attribution.h"
#include "tests/engine/TestApp.h"

namespace {

using sdk::attribution::Attribution;
using Vantorel::AdsManager;
using Vantorel::SingularAdImpressionTracker;

// Raises the manager's static paid events by hand and reads the revenue records the tracker makes
// of them. SetUp creates the tracker without an AdsManager, since the events can be raised without
// one. The two networks differ: Admob gives an integer amount with its currency, LevelPlay an
// impression whose revenue may be unset. The final test covers the tracker's lifetime, because two
// listeners would report the same revenue twice.
class SingularAdImpressionTrackerTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        Load([this](engine::Scene& scene) {
            root = scene.CreateRoot("Managers");
            tracker = root->AddComponent<SingularAdImpressionTracker>();
        });
    }
    engine::Object* root = nullptr;
    SingularAdImpressionTracker* tracker = nullptr;
};

TEST_F(SingularAdImpressionTrackerTest, AnAdmobPaidEventIsItsAmountInTheCurrencyInSinglePrecision) {
    std::vector<std::string> adLog;
    AdsManager::OnLogSent->Subscribe(this,
                                     [&](const std::string& text, Vantorel::AdLogContext) { adLog.push_back(text); });
    // The record does not depend on the manager: the last test gets one without it.
    root->AddComponent<AdsManager>();
    // The amount is in millionths of the currency unit, so 1234567 stands for 1.234567 EUR.
    AdsManager::OnPaidEvent_Admob->Raise({1234567, "EUR"}, "MediationAdapterX");
    const auto records = Attribution::TakeRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].adPlatform, "Admob");
    EXPECT_EQ(records[0].currency, "EUR");
    // The amount passes through a float, and its widened value is not the double 1.234567. The
    // expected value takes the same route, so exact equality holds.
    EXPECT_EQ(records[0].revenue, static_cast<double>(1.234567f));
    EXPECT_EQ(Attribution::FormatRevenue(records[0].revenue), "1.234567");
    EXPECT_EQ(records[0].networkName, "MediationAdapterX");
    EXPECT_FALSE(records[0].adUnitId);
    EXPECT_NE(std::find(adLog.begin(), adLog.end(), "SINGULAR ON PAID EVENT"), adLog.end());
}

TEST_F(SingularAdImpressionTrackerTest, ALevelPlayImpressionWithoutRevenueIsZeroDollars) {
    sdk::levelplay::ImpressionData data;
    data.adUnit = "interstitial";
    data.adNetwork = "net";
    data.instanceId = "id1";
    data.instanceName = "name1";
    data.auctionId = "auction1";
    data.placement = "place1";
    // The revenue is still unset here. The impression must give a record all the same, with 0 as
    // its amount.
    AdsManager::OnPaidEvent_LevelPlay->Raise(data);
    data.revenue = 0.0123;
    AdsManager::OnPaidEvent_LevelPlay->Raise(data);
    const auto records = Attribution::TakeRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].adPlatform, "IronSource");
    EXPECT_EQ(records[0].currency, "USD");
    EXPECT_EQ(records[0].revenue, 0);
    EXPECT_EQ(records[0].adUnitId, "id1");
    EXPECT_EQ(records[0].adUnitName, "name1");
    EXPECT_EQ(records[0].impressionId, "auction1");
    EXPECT_EQ(records[0].networkName, "net");
    EXPECT_EQ(records[0].placementName, "place1");
    EXPECT_EQ(records[0].adType, "interstitial");
    // Exact equality with the double literal shows that this path, unlike the Admob one, does not
    // narrow to float.
    EXPECT_EQ(records[1].revenue, 0.0123);
}

TEST_F(SingularAdImpressionTrackerTest, OneTrackerListensAndADestroyedOneNoLonger) {
    root->AddComponent<SingularAdImpressionTracker>();  // a second copy removes itself
    app.Step();
    AdsManager::OnPaidEvent_Admob->Raise({1, "USD"}, "");
    // Two live trackers would have made two records of this one event.
    EXPECT_EQ(Attribution::TakeRecords().size(), 1u);
    // This is the first tracker, the one that stayed, so no listener may be left on either event.
    engine::Destroy(tracker);
    app.Step();
    EXPECT_TRUE(AdsManager::OnPaidEvent_Admob->Empty());
    EXPECT_TRUE(AdsManager::OnPaidEvent_LevelPlay->Empty());
}

}  // namespace
