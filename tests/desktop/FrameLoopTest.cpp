/*
 * Runs SdlFrameLoop with a real App, window and renderer on a small scene, and checks input,
 * drawing, resting and the clock. Events go in through HandleEvent or SDL's own queue, pass
 * through the app's input and come out as lines in the fixture's journal. Frame tells whether it
 * drew, Idle whether the loop may rest and IdleSleep for how long. Some tests call Frame by hand
 * to count exact frames; others call Run, which needs a sequence that quits the app or it would
 * not return.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/backends/headless/HeadlessPlatform.h"
#include "engine/backends/sdl/FontFinder.h"
#include "engine/backends/sdl/FontLibrary.h"
#include "engine/backends/sdl/SdlFrameLoop.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/input/PointerEvent.h"
#include "engine/sequences/Sequence.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace {

using engine::Object;
using engine::Scene;

// Writes every pointer event it gets with its canvas position.
class PointerJournal final : public engine::Behaviour, public engine::DragHandler {
public:
    // Borrowed from the fixture and set in the scene builder as soon as the component is added;
    // Write uses it without a null check.
    std::vector<std::string>* journal = nullptr;
    // Stays at -1 until a drag begins, so a press that never arrived cannot pass for one that came
    // late enough.
    double beganAt = -1;  // the game clock when the last drag began
    void OnBeginDrag(const engine::PointerEvent& e) override {
        beganAt = engine::Time().now;
        Write("begin", e);
    }
    void OnDrag(const engine::PointerEvent& e) override { Write("drag", e); }
    void OnEndDrag(const engine::PointerEvent& e) override { Write("end", e); }

private:
    // The casts cut off fractions, so the expected strings hold whole canvas units.
    void Write(const char* what, const engine::PointerEvent& e) {
        journal->push_back(std::string(what) + " " + std::to_string(static_cast<int>(e.position.x)) + "," +
                           std::to_string(static_cast<int>(e.position.y)));
    }
};

engine::Sequence AfterGameSeconds(double seconds) { co_await engine::WaitSeconds(seconds); }
engine::Sequence AfterNextFrame() { co_await engine::NextFrame(); }
// The coroutine keeps only a reference to the app, which therefore has to live until the wait is
// over.
engine::Sequence QuitAfter(double seconds, engine::App& app) {
    co_await engine::WaitSeconds(seconds);
    app.Quit();
}

// A 540x1200 window of SDL's dummy video driver (no display needed) running a small scene.
class FrameLoop : public ::testing::Test {
protected:
    static std::unique_ptr<engine::SdlWindow> OpenWindow() {
        // Must come before the window opens, because SDL picks its driver when video starts. The 0
        // keeps a driver already set in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        engine::WindowSettings settings;
        settings.width = 540;
        settings.height = 1200;
        // With vsync on, presenting a frame could wait for the display and upset the timings
        // measured here.
        settings.vsync = false;
        std::string error;
        auto window = engine::SdlWindow::Open(settings, error);
        EXPECT_TRUE(window) << error;
        return window;
    }

    FrameLoop()
        : window(OpenWindow()),
          app(engine::AppOptions{}, std::make_unique<engine::HeadlessPlatform>()),
          fonts(engine::FontFinder::Find("", "")),
          renderer(window->Renderer(), fonts) {
        // Runs when LoadNow builds the scene, and fills in board and animator, which the tests use
        // directly.
        app.Scenes().Register("Demo", [this](Scene& scene) {
            board = scene.CreateRoot("Board");
            // The canvas is 1080x2400 at scale 0.5, so the centred board covers the window's
            // pixels from y = 300 to y = 900. A press at 270,600 lands in its middle.
            board->rect.Place({0.5f, 0.5f}, {1080, 1200});
            board->AddComponent<engine::Image>()->color = engine::Color::Rgb255(255, 200, 0);
            board->AddComponent<PointerJournal>()->journal = &journal;
            animator = board->AddComponent<engine::Animator>();
            Object* settings = scene.CreateRoot("SettingsWindow");
            settings->CreateChild("Panel")
                ->CreateChild("CloseSettings")
                ->AddComponent<engine::Button>()
                ->onClick.Subscribe(this, [this] { journal.push_back("close settings"); });
            Object* rate = scene.CreateRoot("RateWindow");
            rate->CreateChild("RateNo")->AddComponent<engine::Button>()->onClick.Subscribe(
                this, [this] { journal.push_back("rate no"); });
            // Hidden, although it comes first in escapeCloses: Escape has to pass it over and
            // reach the settings window.
            rate->SetActive(false);
        });
        app.Scenes().LoadNow("Demo");
        engine::FrameLoopConfig config;
        config.escapeCloses = {{"RateWindow", "RateNo"}, {"SettingsWindow", "CloseSettings"}};
        // With no quiet time to wait out, the loop may rest as soon as the picture has settled, so
        // a handful of frames is enough for the tests.
        config.idleAfterSeconds = 0;
        loop = std::make_unique<engine::SdlFrameLoop>(app, *window, renderer, config);
    }

    // SDL_Event is a union: motion and button events keep their position in different members, so
    // the type decides which one is filled. A which of SDL_TOUCH_MOUSEID marks a mouse event that
    // SDL made from a touch.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.which = which;
        }
        return e;
    }
    // SDL gives touches as fractions of the window, not pixels: 0.25, 0.5 is pixel 135,600 and so
    // canvas point 270,1200.
    static SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.x = x;
        e.tfinger.y = y;
        e.tfinger.fingerId = id;
        return e;
    }
    static SDL_Event Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        return e;
    }

    // The order matters, as members are built in the order they are declared: the renderer needs
    // the window and the fonts. They are destroyed in reverse, so the loop and the renderer go
    // before the window they draw in.
    std::unique_ptr<engine::SdlWindow> window;
    engine::App app;
    engine::FontLibrary fonts;
    engine::SdlRenderer renderer;
    std::unique_ptr<engine::SdlFrameLoop> loop;
    std::vector<std::string> journal;
    Object* board = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(FrameLoop, TheCanvasFitsTheWindowsPixels) {
    EXPECT_EQ(app.Device().screenWidth, 540);
    EXPECT_EQ(app.Device().screenHeight, 1200);
    // 540 pixels over a canvas 1080 wide give 0.5.
    EXPECT_FLOAT_EQ(app.CanvasScale(), 0.5f);
    EXPECT_EQ(app.Device().safeArea, (engine::Rect{0, 0, 540, 1200}));
}

TEST_F(FrameLoop, MouseAndOneFingerBecomePointerEvents) {
    loop->HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 270, 600));
    // Canvas y grows upwards while window y grows downwards: x is 300 / 0.5 = 600 and y is (1200 -
    // 500) / 0.5 = 1400.
    loop->HandleEvent(Mouse(SDL_MOUSEMOTION, 300, 500));
    loop->HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 300, 500));
    // Touches: a second finger and the mouse events made from touches are left out.
    loop->HandleEvent(Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 7));
    loop->HandleEvent(Finger(SDL_FINGERDOWN, 0.1f, 0.1f, 8));
    loop->HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID));
    loop->HandleEvent(Finger(SDL_FINGERMOTION, 0.25f, 0.5f, 8));
    loop->HandleEvent(Finger(SDL_FINGERMOTION, 0.25f, 0.5f, 7));
    // Finger 7 still holds the drag, so the lifting of finger 8 must not end it; the only end
    // expected is at finger 7's place.
    loop->HandleEvent(Finger(SDL_FINGERUP, 0.1f, 0.1f, 8));
    loop->HandleEvent(Finger(SDL_FINGERUP, 0.25f, 0.5f, 7));
    EXPECT_EQ(journal, (std::vector<std::string>{"begin 540,1200", "drag 600,1400", "end 600,1400", "begin 540,1200",
                                                 "drag 270,1200", "end 270,1200"}));
}

TEST_F(FrameLoop, EscapePressesTheCloseButtonOfTheOpenWindow) {
    loop->HandleEvent(Key(SDLK_ESCAPE));
    EXPECT_EQ(journal, (std::vector<std::string>{"close settings"}));
    app.Scenes().FindActive("SettingsWindow")->SetActive(false);
    loop->HandleEvent(Key(SDLK_ESCAPE));
    EXPECT_EQ(journal.size(), 1u) << "no window open: Escape does nothing";
}

TEST_F(FrameLoop, DrawsOnlyWhatChangedAndSleepsWhenNothingMoves) {
    EXPECT_TRUE(loop->Frame(0.016));
    loop->Frame(0.016);  // the frame after a first drawing settles the picture
    EXPECT_FALSE(loop->Frame(0.016));
    loop->Frame(0.016);
    loop->Frame(0.016);
    EXPECT_TRUE(loop->Idle(1e9));
    auto& color = board->GetComponent<engine::Image>()->color;
    // Written straight into the component without telling the loop, so Frame has to notice by
    // itself that the picture differs.
    color.r = 0.5f;
    EXPECT_TRUE(loop->Frame(0.016)) << "a changed colour is drawn";
    EXPECT_FALSE(loop->Idle(1e9));
    loop->Frame(0.016);
    EXPECT_TRUE(loop->Idle(1e9)) << "a lone change to a picture at rest settles in a frame";
    color.r = 0.6f;
    loop->Frame(0.016);
    color.r = 0.7f;
    loop->Frame(0.016);
    // One quiet frame was enough after the lone change above, but not after two changes in a row.
    // The two frames further down bring the quiet ones to three, and then the loop may rest.
    loop->Frame(0.016);
    EXPECT_FALSE(loop->Idle(1e9)) << "after changes in a row the picture must stay longer";
    loop->Frame(0.016);
    loop->Frame(0.016);
    EXPECT_TRUE(loop->Idle(1e9));

    animator->SetTrigger("pop");
    int drawn = 0;
    // Frame returns a bool, so the sum counts the frames drawn. 20 x 0.016 = 0.32 s has to fall
    // within the tween; the 40 frames after it bring the time to 0.96 s, by when the tween has
    // ended and the picture has settled.
    for (int i = 0; i < 20; ++i) drawn += loop->Frame(0.016);
    EXPECT_EQ(drawn, 20) << "every frame of a tween is drawn";
    EXPECT_FALSE(loop->Idle(1e9));
    for (int i = 0; i < 40; ++i) loop->Frame(0.016);
    EXPECT_TRUE(loop->Idle(1e9)) << "the tween is over";
}

TEST_F(FrameLoop, AnIdleLoopSleepsUntilTheNextThingDue) {
    // The first frame draws and the others let the picture settle; without them the loop would not
    // be idle yet.
    for (int i = 0; i < 4; ++i) loop->Frame(0.016);
    ASSERT_TRUE(loop->Idle(1e9));
    EXPECT_DOUBLE_EQ(loop->IdleSleep(), 1.0) << "nothing due: the longest sleep";
    auto* owner = board->GetComponent<PointerJournal>();
    engine::SequenceHandle wait = owner->StartSequence(AfterGameSeconds(0.4));
    EXPECT_NEAR(loop->IdleSleep(), 0.4, 1e-9);
    // This wait has no due time to sleep towards, so the loop looks again after 0.1 s. That is
    // shorter than the 0.4 s of the other wait, and the shorter sleep wins.
    engine::SequenceHandle everyFrame = owner->StartSequence(AfterNextFrame());
    EXPECT_NEAR(loop->IdleSleep(), 0.1, 1e-9) << "a wait checked every frame is looked at often";
    owner->StopAllSequences();
    EXPECT_DOUBLE_EQ(loop->IdleSleep(), 1.0);
}

// Asleep until the wait is due, in one sleep longer than a frame may step: the game's clock
// counts the whole sleep and keeps up with real time.
TEST_F(FrameLoop, TheGameClockKeepsUpWithRealTimeAcrossALongSleep) {
    board->GetComponent<PointerJournal>()->StartSequence(QuitAfter(0.7, app));
    const auto start = std::chrono::steady_clock::now();
    loop->Run();
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(app.Time().now, 0.7);
    // The clock is compared with real time: a sleep counted as a single short frame would leave it
    // far behind the 0.7 s that passed.
    EXPECT_NEAR(app.Time().now, elapsed, 0.1);
    // At 60 frames a second 0.7 s would take about 42 frames, so a count of 7 or less shows that
    // the loop slept.
    EXPECT_LE(loop->FramesRun(), 7) << "a first drawing, the frames that find the picture steady, one wake-up";
}

// A press that ends a rest is timed from when it came, not from the frame before the rest:
// a quick tap after a second of rest is still a quick tap.
Uint32 PressTheBoard(Uint32, void*) {
    // SDL runs timer callbacks on a thread of its own, so the press goes through SDL_PushEvent,
    // which may be called from any thread, and leaves the app and the loop alone. Returning 0
    // keeps the timer from firing again.
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.x = 270;
    e.button.y = 600;
    e.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&e);
    return 0;
}

TEST_F(FrameLoop, APressThatEndsARestIsTimedFromWhenItCame) {
    auto* owner = board->GetComponent<PointerJournal>();
    // Quits well after the press at 0.5 s, so the press is handled before Run returns.
    owner->StartSequence(QuitAfter(0.9, app));
    const SDL_TimerID timer = SDL_AddTimer(500, PressTheBoard, nullptr);
    ASSERT_NE(timer, 0) << SDL_GetError();
    loop->Run();
    // There is no end entry because the button is never released.
    ASSERT_EQ(journal, (std::vector<std::string>{"begin 540,1200"}));
    // Timed from the frame before the rest, the press would read close to 0. The bound of 0.45
    // leaves 0.05 s of slack below the timer's 500 ms.
    EXPECT_GE(owner->beganAt, 0.45) << "the press came half a second into the rest";
}

TEST_F(FrameLoop, AChangedLabelRedrawsOnlyItsRectangleAndLooksAsAWholeRedraw) {
    Object* clock = board->CreateChild("Clock");
    clock->rect.Place({0.5f, 0.5f}, {300, 100});
    auto* digits = clock->AddComponent<engine::TextLabel>();
    digits->fontSize = 60;
    digits->color = engine::Color::Rgb255(20, 20, 20);
    digits->SetText("00:01");
    SDL_Event exposed{};
    // An expose event makes the next frame draw everything, which gives the reference picture for
    // the partial drawings.
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    auto drawWhole = [&] {
        loop->HandleEvent(exposed);
        return loop->Frame(0.016);
    };
    auto pixels = [this] {
        int width = 0, height = 0;
        SDL_GetRendererOutputSize(window->Renderer(), &width, &height);
        std::vector<Uint32> out(static_cast<std::size_t>(width * height));
        // The last argument is the length of a row in bytes: four a pixel, so 540 x 4 = 2160 for
        // this window.
        SDL_RenderReadPixels(window->Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), width * 4);
        return out;
    };
    for (int i = 0; i < 3; ++i) loop->Frame(0.016);
    drawWhole();  // the second drawing of the board takes it from the shape cache, as all later ones
    digits->SetText("00:02");
    EXPECT_TRUE(loop->Frame(0.016));  // a change to a picture at rest: drawn from the items it touches
    EXPECT_EQ(loop->PartialFrames(), 1);
    // Copied before the whole redraw, which paints over the partial picture it is compared with.
    const std::vector<Uint32> partial = pixels();
    EXPECT_TRUE(drawWhole());
    EXPECT_EQ(loop->PartialFrames(), 1) << "an exposed window is drawn whole";
    EXPECT_TRUE(pixels() == partial) << "the same picture";

    digits->SetText("00:03");
    loop->Frame(0.016);
    digits->SetText("00:04");
    EXPECT_TRUE(loop->Frame(0.016));  // a change right after another: every item, clipped
    // The count runs on from 1: the changes to 00:03 and 00:04 add one each, and the whole redraws
    // add none.
    EXPECT_EQ(loop->PartialFrames(), 3);
    const std::vector<Uint32> again = pixels();
    drawWhole();
    EXPECT_TRUE(pixels() == again) << "the same picture";
}

TEST_F(FrameLoop, TheWindowClosingEndsTheLoop) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // False tells the caller to stop. An ordinary key without a binding returns true and the loop
    // goes on.
    EXPECT_FALSE(loop->HandleEvent(quit));
    EXPECT_TRUE(loop->HandleEvent(Key(SDLK_a)));
}

}  // namespace
