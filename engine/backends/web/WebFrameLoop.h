#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/backends/draw/DrawListBuilder.h"
#include "engine/backends/web/WebCanvasRenderer.h"
#include "engine/backends/web/WebDevice.h"
#include "engine/core/Math.h"

namespace engine {

class App;

struct WebLoopConfig {
    // Escape presses the close button of the first of these windows that is open: pairs of
    // (window object, close button inside it), searched by name.
    std::vector<std::pair<std::string, std::string>> escapeCloses;
    Color background = Color::White();
    std::function<void(const DrawList&)> afterFrame;
    double idleAfterSeconds = 0.25;  // without input or change this long, the loop rests
    // A resting page wakes when the app has something due (a scheduled call, a timed wait, a
    // posted job), on input, and at the latest after idleLongestSleepMs; while something is
    // looked at every frame (a sequence waiting for a frame or a condition), every idleWakeMs.
    int idleWakeMs = 100;
    int idleLongestSleepMs = 1000;
};

// Frame times measured in the page (performance.now around a whole frame: the step, the
// draw list and its drawing), over all frames and over those drawn while a pointer is down.
struct WebFrameStats {
    long long frames = 0, drawn = 0, dragFrames = 0;
    double drawnMs = 0, maxMs = 0, dragMs = 0, dragMaxMs = 0;
    double dragCanvasMs = 0;  // of dragMs: the canvas calls alone
};

// The page's frame loop on requestAnimationFrame, asked for frame by frame: each frame steps
// the app by the time that passed and draws when the picture changed. While nothing moves
// the page rests: no animation frame is asked for until the app has something due (the
// clock's second, a timed sequence, a scheduled call, a posted job) or input comes, as the
// desktop's loop sleeps. The page's pointer (mouse or one finger), resizes, visibility and
// focus arrive through the sopa_* functions the module exports; a hidden page pauses the
// app, loses focus and saves the preferences. A resize brings the CSS safe-area insets,
// which become the device's safe area; a device that must not sleep (sleepTimeout -1) gets
// the browser's screen wake lock.
// Limits: one loop per page; a hidden page gets no frames (the browser stops them).
class WebFrameLoop {
public:
    WebFrameLoop(App& app, WebLoopConfig config);
    ~WebFrameLoop();
    WebFrameLoop(const WebFrameLoop&) = delete;
    WebFrameLoop& operator=(const WebFrameLoop&) = delete;

    // Starts the frames; returns at once (the browser calls back).
    void Start();
    // One frame, at `now` seconds of the page's clock; the milliseconds until the loop wants
    // its next frame (0: the next animation frame), or -1 when the app has quit.
    double Tick(double now);
    void Frame(double seconds);
    bool Idle(double now) const;
    // How long a resting loop waits before its next frame, in seconds.
    double IdleSleep() const;

    void Pointer(int phase, Vec2 pixel);  // 0 down, 1 move, 2 up
    void Resized(int width, int height, SafeInsets insets);
    void Visible(bool visible);
    void Focused(bool focused);
    bool CloseOpenWindow();
    // Input came (or the page changed): the loop stays awake a while and draws at once.
    void Input();
    // A key of keyboard play ("Tab", "Shift+Tab", "Enter", "Space", an arrow).
    void Key(const std::string& key);

    const WebFrameStats& Stats() const { return stats_; }
    void ResetStats() { stats_ = {}; }
    static WebFrameLoop* Current();

private:
    App& app_;
    WebLoopConfig config_;
    DrawListBuilder builder_;
    WebCanvasRenderer renderer_;
    std::uint64_t lastHash_ = 0;
    bool lastMoving_ = true;
    bool redraw_ = true;
    bool visible_ = true;
    int unchangedFrames_ = 0;
    int steadyFrames_ = 3;  // unchanged frames the last change needs before the loop rests
    int loneChangesInARow_ = 0;
    bool loneDrawn_ = false;  // the last frame drew a lone change to a picture at rest
    DrawList lastDrawn_;
    double lastFrame_ = -1;    // page clock of the last frame, seconds
    double plannedSleep_ = 0;  // the rest the last frame asked for, seconds
    double lastInput_ = 0;
    bool screenKeptOn_ = false;
    WebFrameStats stats_;
};

}  // namespace engine
