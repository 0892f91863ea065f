/*
 * Attaches one small shell component at a time to an object in a bare scene and watches its effect
 * from outside: the device's sleep timeout, which objects can be found, the links handed to the
 * platform, the log or the active scene. The scenes are built inside the Load callback, so the
 * tests look the objects up again by name afterwards.
 */
#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/backends/headless/HeadlessPlatform.h"
#include "engine/core/Scene.h"
#include "engine/services/Log.h"
#include "game/gate/ParentalGate.h"
#include "game/shell/NeverSleepPhone.h"
#include "game/shell/OnlyEditor.h"
#include "game/shell/OpenLink.h"
#include "game/shell/TestButtonGoToScene.h"
#include "tests/engine/TestApp.h"

namespace {

class SmallBehavioursTest : public enginetest::EngineTest {};

TEST_F(SmallBehavioursTest, NeverSleepPhoneKeepsTheScreenAwakeOnceEnabled) {
    Load([](engine::Scene& scene) {
        auto* keeper = scene.CreateRoot("Keeper")->AddComponent<NeverSleepPhone>();
        // Disabled while the scene is still being built, so the timeout is still 30 after loading
        // and the change to -1 can be put down to the enabling below.
        keeper->SetEnabled(false);
    });
    EXPECT_EQ(app.Device().sleepTimeout, 30);
    engine::Find("Keeper")->GetComponent<NeverSleepPhone>()->SetEnabled(true);
    EXPECT_EQ(app.Device().sleepTimeout, -1);
}

TEST_F(SmallBehavioursTest, OnlyEditorHidesItsObject) {
    Load([](engine::Scene& scene) {
        scene.CreateRoot("Helper")->AddComponent<OnlyEditor>();
        // The control object: finding it shows that the scene was built, so the missing Helper is
        // the component's doing.
        scene.CreateRoot("Kept");
    });
    EXPECT_EQ(engine::Find("Helper"), nullptr);
    EXPECT_NE(engine::Find("Kept"), nullptr);
}

TEST_F(SmallBehavioursTest, OpenLinkHandsEachLinkToThePlatform) {
    // With the gate off, a link goes to the platform without a question to a grown-up, so no gate
    // object is needed in this scene.
    ParentalGate::enabled = false;
    Load([](engine::Scene& scene) {
        auto* link = scene.CreateRoot("Link")->AddComponent<OpenLink>();
        link->link = "https://example.org/privacy";
        link->androidLink = "market://details?id=org.example";
    });
    auto* link = engine::Find("Link")->GetComponent<OpenLink>();
    link->_OpenLink();
    link->_OpenLinkAndroidOrIOS();
    EXPECT_EQ(app.OpenedLinks(),
              (std::vector<std::string>{"https://example.org/privacy", "market://details?id=org.example"}));
}

TEST_F(SmallBehavioursTest, WithTheGateOnButNoGateInTheGameALinkStaysClosed) {
    Load(
        [](engine::Scene& scene) { scene.CreateRoot("Link")->AddComponent<OpenLink>()->link = "https://example.org"; });
    // The capture has to exist before the call whose message it should catch.
    engine::LogCapture log;
    engine::Find("Link")->GetComponent<OpenLink>()->_OpenLink();
    EXPECT_TRUE(app.OpenedLinks().empty());
    EXPECT_TRUE(log.Contains("No parental gate to ask a grown-up; the way out stays closed"));
}

TEST_F(SmallBehavioursTest, TheTestButtonLoadsItsScene) {
    app.Scenes().Register("MainMenu", [](engine::Scene&) {});
    Load([](engine::Scene& scene) {
        // Keeps the component's own default target, which is why a scene called MainMenu is
        // registered first.
        scene.CreateRoot("Default")->AddComponent<TestButtonGoToScene>();
        scene.CreateRoot("Nowhere")->AddComponent<TestButtonGoToScene>()->m_sceneToGo = "Atlantis";
    });
    engine::LogCapture log;
    // An unknown name is reported in the log, and the other button can still change the scene
    // afterwards.
    engine::Find("Nowhere")->GetComponent<TestButtonGoToScene>()->GoToScene();
    EXPECT_TRUE(log.Contains("No scene is called Atlantis"));
    engine::Find("Default")->GetComponent<TestButtonGoToScene>()->GoToScene();
    app.Step();
    EXPECT_EQ(app.Scenes().ActiveName(), "MainMenu");
}

}  // namespace
