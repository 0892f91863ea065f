// The native-ad menu element moves to the position the remote record gives, once the
// manager has read the record.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/ads/tools/NativeAdDisplay.h"
#include "game/ads/tools/NativeAdRemoteMenuOrder.h"
#include "tests/game/ads/AdsFixture.h"

namespace {

class NativeAdRemoteMenuOrderTest : public adstest::AdsTest {
protected:
    // The menu's children after the native ad was initialized, for a remote order and a
    // scene order.
    std::vector<std::string> MenuAfter(const std::string& remoteOrder, int menuOrder) {
        SetAdSettings("{\"NativeAdOrder\": " + remoteOrder + "}");
        Start();
        RunUntil([this] { return ads->IsAdsInfoRetrieved(); }, 3);
        EXPECT_TRUE(ads->IsAdsInfoRetrieved());
        // Made as a scene makes them: the hooks run once the fields are set.
        std::optional<engine::CreationBatch> batch(std::in_place, app.GetWorld());
        engine::Object* menu = app.Scenes().Active()->CreateRoot("Menu");
        for (const char* name : {"Play", "Settings", "NativeAd", "Quit"}) menu->CreateChild(name);
        auto* display = menu->FindChild("NativeAd")->AddComponent<Vantorel::NativeAdDisplay>();
        auto* order = app.Scenes().Active()->CreateRoot("Order")->AddComponent<Vantorel::NativeAdRemoteMenuOrder>();
        order->m_nativeAdDisplay = display;
        order->m_nativeAdMenuElementGO = menu->FindChild("NativeAd");
        order->m_menuOrder = menuOrder;
        batch.reset();
        app.Step();
        display->OnNativeAdInitialized.Raise();
        std::vector<std::string> names;
        for (std::size_t i = 0; i < menu->ChildCount(); ++i) names.push_back(menu->Child(i)->Name());
        return names;
    }
};

TEST_F(NativeAdRemoteMenuOrderTest, TheRemoteOrderTwoPutsItThird) {
    EXPECT_EQ(MenuAfter("2", 0), (std::vector<std::string>{"Play", "Settings", "NativeAd", "Quit"}));
}

TEST_F(NativeAdRemoteMenuOrderTest, TheRemoteOrderZeroPutsItFirst) {
    EXPECT_EQ(MenuAfter("0", 3), (std::vector<std::string>{"NativeAd", "Play", "Settings", "Quit"}));
}

TEST_F(NativeAdRemoteMenuOrderTest, ANegativeRemoteOrderFallsBackToTheScenesOrder) {
    EXPECT_EQ(MenuAfter("-1", 0), (std::vector<std::string>{"NativeAd", "Play", "Settings", "Quit"}));
}

TEST_F(NativeAdRemoteMenuOrderTest, BothNegativeKeepTheSceneOrder) {
    EXPECT_EQ(MenuAfter("-1", -1), (std::vector<std::string>{"Play", "Settings", "NativeAd", "Quit"}));
}

TEST_F(NativeAdRemoteMenuOrderTest, PastTheLastSiblingPutsItLast) {
    EXPECT_EQ(MenuAfter("9", 0), (std::vector<std::string>{"Play", "Settings", "Quit", "NativeAd"}));
}

}  // namespace
