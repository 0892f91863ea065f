#pragma once

#include <SDL.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/backends/draw/DrawListBuilder.h"
#include "engine/core/Math.h"

namespace engine {

class App;
class SdlRenderer;
class SdlWindow;

struct FrameLoopConfig {
    // Escape (and the Back key) presses the close button of the first of these windows that
    // is open: pairs of (window object, close button inside it), searched by name.
    std::vector<std::pair<std::string, std::string>> escapeCloses;
    Color background = Color::White();  // behind everything the scenes draw
    // Called after every frame, with the frame's draw list.
    std::function<void(const DrawList&)> afterFrame;
    // Called once, when the first frame has been presented.
    std::function<void()> firstFrameShown;
    double idleAfterSeconds = 0.25;  // without input or change this long, the loop sleeps
    // A sleeping loop wakes when the app has something due (a scheduled call, a timed wait),
    // on input, and at the latest after idleLongestSleepMs, for the frame hooks and the check
    // of the system's memory; while something is looked at every frame (a sequence waiting
    // for a frame or a condition), every idleWakeMs.
    int idleWakeMs = 100;
    int idleLongestSleepMs = 1000;
    double timeScale = 1;  // game seconds per real second (above 1 for quick end-to-end runs)
    // Frames are drawn into a texture kept from frame to frame, and a frame in which only a
    // few items changed (a clock's digits) redraws just their rectangle there. The first
    // frame goes straight to the window: it shows sooner without making the texture first,
    // and the next frame drawn makes it and is drawn whole.
    bool partialRedraws = true;
};

// The desktop frame loop: events become the engine's pointer, key and app notifications;
// each frame steps the app by the real time that passed and draws what changed. With vsync
// (or a frame cap where vsync is missing) while anything moves; asleep in
// SDL_WaitEventTimeout when nothing does, until input or the next thing the app has due.
class SdlFrameLoop {
public:
    SdlFrameLoop(App& app, SdlWindow& window, SdlRenderer& renderer, FrameLoopConfig config);
    ~SdlFrameLoop();
    SdlFrameLoop(const SdlFrameLoop&) = delete;
    SdlFrameLoop& operator=(const SdlFrameLoop&) = delete;

    // Runs until the window closes or the app quits.
    void Run();
    // One event; false when it asks the program to end.
    bool HandleEvent(const SDL_Event& event);
    // One frame of `seconds`; draws when the picture changed or the window asked for a
    // redraw. Returns true when the frame was drawn.
    bool Frame(double seconds);
    // Presses the close button of the first open window of `escapeCloses`; false when none.
    bool CloseOpenWindow();
    // Follows the window's pixel size (canvas scale, screen size, safe area).
    void Resized();

    bool Idle(double now) const;
    // How long an idle loop sleeps before its next frame, in seconds.
    double IdleSleep() const;
    // Reads the system's memory at most once a second; raises the app's low-memory warning
    // when the available memory falls below a tenth of the total.
    void WatchSystemMemory(double now);
    long long FramesRun() const { return framesRun_; }
    // Frames of which only a part was redrawn.
    long long PartialFrames() const { return partialFrames_; }

private:
    // Draws `list` into the kept frame (all of it, or only where it differs from the last
    // list drawn) and copies that to the window; straight to the window without a frame.
    // `lone`: the change came to a picture that had been at rest.
    void Draw(const DrawList& list, bool lone);
    Vec2 MousePixel(int x, int y) const;
    Vec2 FingerPixel(float x, float y) const;

    App& app_;
    SdlWindow& window_;
    SdlRenderer& renderer_;
    FrameLoopConfig config_;
    DrawListBuilder builder_;
    std::uint64_t lastHash_ = 0;
    bool lastMoving_ = true;
    int unchangedFrames_ = 0;
    int steadyFrames_ = 3;  // unchanged frames needed before the loop may sleep
    bool redraw_ = true;
    double lastInput_ = 0;
    bool paused_ = false;
    SDL_FingerID finger_ = 0;
    bool fingerDown_ = false;
    long long framesDrawn_ = 0;
    long long partialFrames_ = 0;
    int loneChangesInARow_ = 0;     // drawn from the items they touch
    SDL_Texture* frame_ = nullptr;  // the last frame drawn, when partial redraws are on
    int frameWidth_ = 0;
    int frameHeight_ = 0;
    DrawList lastDrawn_;
    long long framesRun_ = 0;
    double drawSeconds_ = 0;  // spent drawing and presenting, logged when the loop ends
    double lastMemoryCheck_ = -1e9;
    bool memoryLow_ = false;
};

}  // namespace engine
