// The small side tools: banner test buttons, native-ad menu order, safe-area fitter, the
// native bridges.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "game/ads/AdsManager.h"
#include "game/ads/tools/AdSettings.h"
#include "game/ads/tools/AndroidNativeSharedPreferences.h"
#include "game/ads/tools/BannerTests.h"
#include "game/ads/tools/NativeAdDisplay.h"
#include "game/ads/tools/NativeAdRemoteMenuOrder.h"
#include "game/ads/tools/SafeAreaResizer.h"
#include "sdk/native/NativePlatform.h"
#include "tests/engine/TestApp.h"

namespace {

using Vantorel::AdsManager;

// Exercises small helpers that share nothing but the engine fixture. Some react to an event or to
// a frame: the menu order moves its element when the native ad reports it is initialized, and the
// safe-area resizer looks at the device area as the app steps. Others pass calls on, the banner
// buttons to the manager and the static bridges to the native side. Each test therefore sets up
// its own scene or platform object.
class SideToolsTest : public enginetest::EngineTest {};

TEST_F(SideToolsTest, BannerTestButtonsGoToTheManager) {
    Vantorel::Test::BannerTests* tests = nullptr;
    AdsManager* manager = nullptr;
    Load([&](engine::Scene& scene) {
        manager = scene.CreateRoot("Managers")->AddComponent<AdsManager>();
        tests = scene.CreateRoot("BannerTests")->AddComponent<Vantorel::Test::BannerTests>();
    });
    tests->ShowBanner();
    tests->HideBanner();
    tests->DestroyBanner();
    // The manager records its requests as text in call order, so this checks the argument and the
    // sequence as well as the delivery.
    EXPECT_EQ(manager->Requests(), (std::vector<std::string>{"ShowBanner(false)", "HideBanner", "DestroyBanner"}));
}

// The menu's position from m_menuOrder (the remote record without a manager keeps -1).
TEST_F(SideToolsTest, TheNativeAdElementMovesToItsMenuOrder) {
    struct Case {
        int menuOrder;
        int expected;
    };
    // The element starts at index 1 of four children. Orders 0 and 2 are taken as they are, 10 is
    // held to the last index, 3, and -1 means no order, so the element stays at 1.
    for (const Case c : {Case{0, 0}, Case{2, 2}, Case{10, 3}, Case{-1, 1}}) {
        engine::Object* menu = nullptr;
        Vantorel::NativeAdDisplay* display = nullptr;
        Load([&](engine::Scene& scene) {
            menu = scene.CreateRoot("Menu");
            for (const char* name : {"Play", "NativeAd", "Settings", "Quit"}) menu->CreateChild(name);
            display = menu->FindChild("NativeAd")->AddComponent<Vantorel::NativeAdDisplay>();
            auto* order = scene.CreateRoot("Order")->AddComponent<Vantorel::NativeAdRemoteMenuOrder>();
            order->m_nativeAdDisplay = display;
            order->m_nativeAdMenuElementGO = menu->FindChild("NativeAd");
            order->m_menuOrder = c.menuOrder;
        });
        // Nothing has moved yet; the new position is applied in answer to this event.
        display->OnNativeAdInitialized.Raise();
        EXPECT_EQ(menu->FindChild("NativeAd")->SiblingIndex(), c.expected) << "m_menuOrder " << c.menuOrder;
    }
}

TEST_F(SideToolsTest, ADestroyedMenuOrderStopsListening) {
    Vantorel::NativeAdDisplay* display = nullptr;
    Vantorel::NativeAdRemoteMenuOrder* order = nullptr;
    Load([&](engine::Scene& scene) {
        display = scene.CreateRoot("Ad")->AddComponent<Vantorel::NativeAdDisplay>();
        order = scene.CreateRoot("Order")->AddComponent<Vantorel::NativeAdRemoteMenuOrder>();
        order->m_nativeAdDisplay = display;
    });
    // The count of one proves that there was a subscription, so the empty event at the end is the
    // result of the destruction.
    EXPECT_EQ(display->OnNativeAdInitialized.Count(), 1u);
    engine::Destroy(order);
    app.Step();
    EXPECT_TRUE(display->OnNativeAdInitialized.Empty());
}

TEST_F(SideToolsTest, TheSafeAreaBecomesThePanelsAnchorsOnlyWhenItChanges) {
    engine::Object* panel = nullptr;
    // The area is x, y, width, height in pixels on a 1080 x 2400 screen. Its lower edge gives 100
    // / 2400, its upper edge (100 + 2200) / 2400, and its full width gives an x anchor of 1.
    app.Device().safeArea = {0, 100, 1080, 2200};
    Load([&](engine::Scene& scene) {
        panel = scene.CreateRoot("WordSearch");
        panel->rect.Fill();
        panel->AddComponent<Vantorel::SafeAreaResizer>();
    });
    EXPECT_FLOAT_EQ(panel->rect.anchorMin.y, 100.0f / 2400);
    EXPECT_FLOAT_EQ(panel->rect.anchorMax.y, 2300.0f / 2400);
    EXPECT_FLOAT_EQ(panel->rect.anchorMax.x, 1);
    // An unchanged area leaves the panel alone, even when something else moved it.
    panel->rect.anchorMin = {0.25f, 0.25f};
    // The area is the same as before, so this step must not write the anchors; a resizer that
    // wrote them on each frame would put x back to 0.
    app.Step();
    EXPECT_FLOAT_EQ(panel->rect.anchorMin.x, 0.25f);
    // A different area makes the resizer write again, over the 0.25 set by hand: x becomes 40 /
    // 1080 and y becomes 0.
    app.Device().safeArea = {40, 0, 1000, 2400};
    app.Step();
    EXPECT_FLOAT_EQ(panel->rect.anchorMin.x, 40.0f / 1080);
    EXPECT_FLOAT_EQ(panel->rect.anchorMin.y, 0);
}

TEST_F(SideToolsTest, NativeBridgesReachTheirNativeClasses) {
    // The native classes can be reached while this object lives. The last test leaves it out to
    // see the fallback.
    sdk::native::NativePlatform native(app, {});
    using Vantorel::Utils::AndroidNativeSharedPreferences;
    EXPECT_EQ(AndroidNativeSharedPreferences::GetSharedPreference("k", "none"), "none");
    AndroidNativeSharedPreferences::SetSharedPreference("k", "v");
    EXPECT_EQ(AndroidNativeSharedPreferences::GetSharedPreference("k", "none"), "v");
    Vantorel::AudienceNetwork::AdSettings::SetDataProcessingOptions({"LDU"}, 1, 1000);
    EXPECT_EQ(native.DataProcessingOptions(), std::vector<std::string>{"LDU"});
    EXPECT_EQ(native.DataProcessingState(), 1000);
    // The short form relies on default arguments, and its empty list replaces the earlier option
    // instead of adding to it.
    Vantorel::AudienceNetwork::AdSettings::SetDataProcessingOptions({});
    EXPECT_TRUE(native.DataProcessingOptions().empty());
}

TEST_F(SideToolsTest, WithoutTheNativeSideTheSharedPreferenceIsTheDefault) {
    // A missing native side is no error for the caller, who gets back the default it passed in.
    EXPECT_EQ(Vantorel::Utils::AndroidNativeSharedPreferences::GetSharedPreference("k", "none"), "none");
}

}  // namespace
