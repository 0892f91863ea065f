// The app itself: quitting saves the store, device facts and links, the canvas, and which
// app is current when more than one lives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/app/App.h"
#include "engine/backends/headless/HeadlessPlatform.h"
#include "engine/core/Behaviour.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "tests/engine/TestApp.h"

namespace fs = std::filesystem;

namespace enginetest {
namespace {

// Gives each test a directory of its own, named by process id and a random number so that parallel
// runs do not share files, and removes it with its contents afterwards.
class AppFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        dir_ = fs::temp_directory_path() / ("app-test-" + std::to_string(getpid()) + "-" + std::to_string(random()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(AppFileTest, QuitSavesTheStoreAndLeavingWithoutItDoesNot) {
    const std::string file = (dir_ / "prefs.sqlite").string();
    engine::AppOptions options = TestOptions();
    options.prefsFile = file;
    {
        // The app lives in an inner scope so that it is destroyed before the file is read again;
        // this also shows that its destruction does not write the value set after Quit.
        engine::App app(options, std::make_unique<engine::HeadlessPlatform>());
        ASSERT_TRUE(app.Prefs().IsPersistent());
        app.Prefs().SetInt("audio_on_off", 0);
        app.Prefs().SetString("language", "ES");
        app.Quit();
        EXPECT_TRUE(app.QuitRequested());
        app.Prefs().SetString("unsaved", "lost");
    }
    engine::PreferenceStore reread(file);
    EXPECT_EQ(reread.GetString("language"), "ES");
    EXPECT_TRUE(reread.HasKey("audio_on_off"));
    // The fallback 5 differs from the stored 0, so reading 0 proves that the value came from the
    // file.
    EXPECT_EQ(reread.GetInt("audio_on_off", 5), 0);
    EXPECT_FALSE(reread.HasKey("unsaved")) << "only a save or a quit writes the store";
}

TEST_F(AppFileTest, LinksGoToThePlatformAsTheyAreAndNeverThroughAShell) {
    engine::App app(TestOptions(), std::make_unique<engine::HeadlessPlatform>());
    engine::LogCapture log;
    const std::string marker = (dir_ / "touched").string();
    // Both the $(...) and the part after the semicolon would create the marker file if a shell
    // ever ran this text, so the file's absence at the end shows that none did.
    const std::string link = "market://details?id=com.plimora.sopa&x=$(touch " + marker + ");touch " + marker;
    app.OpenLink(link);
    // The space must arrive as it is, neither escaped nor cut off.
    app.OpenLink("https://example.com/a b");
    ASSERT_EQ(app.OpenedLinks().size(), 2u);
    EXPECT_EQ(app.OpenedLinks()[0], link);
    EXPECT_EQ(app.OpenedLinks()[1], "https://example.com/a b");
    EXPECT_TRUE(log.Contains("Opening link: " + link));
    EXPECT_FALSE(fs::exists(marker));
}

TEST(AppTest, DeviceFactsComeFromTheOptions) {
    engine::AppOptions options = TestOptions();
    options.device.systemLanguage = "Spanish";
    options.device.country = "MX";
    options.device.memoryMb = 1024;
    options.device.model = "Tablet";
    options.device.dpi = 160;
    options.device.appVersion = "2.3.4";
    engine::App app(options, std::make_unique<engine::HeadlessPlatform>());
    EXPECT_EQ(engine::Device().systemLanguage, "Spanish");
    EXPECT_EQ(engine::Device().country, "MX");
    EXPECT_EQ(engine::Device().memoryMb, 1024);
    EXPECT_EQ(engine::Device().model, "Tablet");
    EXPECT_FLOAT_EQ(engine::Device().dpi, 160);
    EXPECT_EQ(engine::Device().appVersion, "2.3.4");
    // No package id is set above, so this checks that the default one is not empty.
    EXPECT_FALSE(engine::Device().packageId.empty());
}

TEST(AppTest, TheCanvasKeepsItsReferenceSizeAndFlipsScreenPixels) {
    engine::AppOptions options = TestOptions();
    options.device.screenWidth = 540;
    options.device.screenHeight = 1200;
    engine::App app(options, std::make_unique<engine::HeadlessPlatform>());
    // 540 / 1080 = 0.5. Screen y runs down and canvas y runs up, so canvas (270, 600) lands on
    // pixel (135, (2400 - 600) * 0.5) = (135, 900).
    EXPECT_FLOAT_EQ(app.CanvasScale(), 0.5f);
    EXPECT_EQ(app.GetWorld().CanvasRect(), (engine::Rect{0, 0, 1080, 2400}));
    EXPECT_EQ(app.ScreenToCanvas({0, 0}), (engine::Vec2{0, 2400})) << "the top-left pixel is the canvas's top";
    EXPECT_EQ(app.ScreenToCanvas({540, 1200}), (engine::Vec2{1080, 0}));
    EXPECT_EQ(app.CanvasToScreen({270, 600}), (engine::Vec2{135, 900}));
}

TEST(AppTest, LowMemoryIsRaisedToItsListeners) {
    engine::App app(TestOptions(), std::make_unique<engine::HeadlessPlatform>());
    int heard = 0;
    // The address of the counter serves as the subscriber's key.
    app.lowMemory.Subscribe(&heard, [&] { ++heard; });
    app.LowMemory();
    EXPECT_EQ(heard, 1);
}

TEST(AppTest, TheNewestLivingAppIsCurrent) {
    // Held by pointer so that the test can end this app itself and then see that no app is
    // current.
    auto first = std::make_unique<engine::App>(TestOptions(), std::make_unique<engine::HeadlessPlatform>());
    first->Scenes().Register("A", [](engine::Scene& s) { s.CreateRoot("InFirst"); });
    first->Scenes().LoadNow("A");
    {
        engine::App second(TestOptions(), std::make_unique<engine::HeadlessPlatform>());
        EXPECT_EQ(&engine::App::Current(), &second);
        // Find looks in the current app only, so the first app's object is out of reach until the
        // second app is gone.
        EXPECT_EQ(engine::Find("InFirst"), nullptr);
    }
    ASSERT_TRUE(engine::App::HasCurrent()) << "the first app is still running";
    EXPECT_EQ(&engine::App::Current(), first.get());
    EXPECT_NE(engine::Find("InFirst"), nullptr);
    first->Step();
    first.reset();
    EXPECT_FALSE(engine::App::HasCurrent());
}

// An object reaches the services of the app whose scene holds it, not those of the newest app.
TEST(AppTest, AnObjectOfAnOlderAppUsesItsOwnClockAndScheduler) {
    struct Waiter : engine::Behaviour {
        // Negative means not fired yet; afterwards it holds the time on the clock of the world the
        // object belongs to.
        double fired = -1;
        void Begin() {
            Schedule(0.5, [this] { fired = GetObject().GetWorld().Time().now; });
        }
    };
    // Frames of a quarter second are exact in binary, so the clock times below can be compared
    // without rounding errors.
    engine::App first(TestOptions(0.25), std::make_unique<engine::HeadlessPlatform>());
    Waiter* waiter = nullptr;
    engine::Button* button = nullptr;
    first.Scenes().Register("A", [&](engine::Scene& s) {
        engine::Object* root = s.CreateRoot("Root");
        waiter = root->AddComponent<Waiter>();
        button = root->AddComponent<engine::Button>();
    });
    first.Scenes().LoadNow("A");
    first.RunFor(1);
    engine::App second(TestOptions(), std::make_unique<engine::HeadlessPlatform>());
    // Moves the second clock to about 3 s, well away from the first one's 1 s, so a time taken
    // from the wrong app would show.
    second.RunFor(3);
    ASSERT_EQ(&engine::App::Current(), &second);

    // Scheduled at 1 s of the first app for 0.5 s later. Its next steps read 1.25 s, too early,
    // and then 1.5 s, when it fires.
    waiter->Begin();
    first.Step();
    EXPECT_LT(waiter->fired, 0) << "due at 1.5 s of the first app's clock, which reads 1.25 s";
    first.Step();
    EXPECT_DOUBLE_EQ(waiter->fired, 1.5);
    // Had the wait gone to the current app's scheduler, it would be counted here, as the second
    // app has not stepped since.
    EXPECT_EQ(second.Sequences().RunningCount(), 0u);
    // The press must also be stamped by the first app's clock, although the second app is current.
    button->Press();
    EXPECT_DOUBLE_EQ(button->LastPressTime(), 1.5);
}

}  // namespace
}  // namespace enginetest
