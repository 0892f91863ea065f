#include "engine/backends/web/WebFrameLoop.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>

#include "engine/app/App.h"
#include "engine/app/EscapeCloser.h"
#include "engine/backends/web/WebDevice.h"
#include "engine/core/Object.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"

namespace engine {

namespace {
constexpr double kLongestFrame = 0.5;      // seconds; longer stalls do not jump the game ahead
constexpr int kSteadyFrames = 3;           // unchanged frames before the loop may rest
constexpr int kSteadyAfterLoneChange = 1;  // the same after a lone change to a picture at rest
// A lone change to a picture at rest (the clock's tick) redraws only the rectangle it touches;
// after this many in a row a whole frame again.
constexpr int kMostLoneChangesInARow = 60;
// The frame that sees a lone change settled runs from a short timer, not an animation frame:
// it draws nothing, and an animation frame would cost the browser a frame of its own.
constexpr double kSettleSeconds = 0.02;
WebFrameLoop* current = nullptr;

// clang-format off
EM_JS(void, JsAttach, (), { SopaGlue.attach(); });
// An animation frame at once (0) or after `ms` milliseconds; a sooner request wins.
EM_JS(void, JsRequestFrame, (double ms), { SopaGlue.requestFrame(ms); });
EM_JS(void, JsKeepScreenOn, (), { SopaGlue.app.keepScreenOn(); });
// clang-format on

double Now() { return emscripten_get_now() / 1000.0; }
}  // namespace

WebFrameLoop::WebFrameLoop(App& app, WebLoopConfig config) : app_(app), config_(std::move(config)) { current = this; }

WebFrameLoop::~WebFrameLoop() {
    app_.MainThread().SetWake({});
    if (current == this) current = nullptr;
}

WebFrameLoop* WebFrameLoop::Current() { return current; }

void WebFrameLoop::Start() {
    JsAttach();
    lastInput_ = Now();
    // A job posted while the page rests runs at the next animation frame.
    app_.MainThread().SetWake([] { JsRequestFrame(0); });
    JsRequestFrame(0);
}

double WebFrameLoop::Tick(double now) {
    if (lastFrame_ < 0) lastFrame_ = now;
    const double gap = std::max(0.0, now - lastFrame_);
    lastFrame_ = now;
    // A rest counts in full (the game's clock keeps up with it); only the rest of the time
    // since the last frame is held to a frame's longest step.
    const double slept = std::min(gap, plannedSleep_);
    Frame(slept + std::clamp(gap - slept, 0.0, kLongestFrame));
    // The game asked for a screen that never sleeps: the page holds a wake lock from now on.
    if (!screenKeptOn_ && app_.Device().sleepTimeout < 0) {
        screenKeptOn_ = true;
        JsKeepScreenOn();
    }
    if (app_.QuitRequested()) {
        app_.Quit();
        return -1;
    }
    plannedSleep_ = Idle(Now()) ? IdleSleep() : loneDrawn_ && !app_.Input().IsPressed() ? kSettleSeconds : 0;
    return plannedSleep_ * 1000;
}

void WebFrameLoop::Frame(double seconds) {
    const double start = emscripten_get_now();
    bool drew = false;
    double canvasMs = 0;
    loneDrawn_ = false;
    app_.Step(seconds, seconds, [&] {
        const DrawList list = builder_.Build(app_);
        const bool changed = list.hash != lastHash_ || list.moving || lastMoving_;
        const bool atRest = unchangedFrames_ >= steadyFrames_ && !lastMoving_;
        unchangedFrames_ = changed ? 0 : unchangedFrames_ + 1;
        // What follows a change settles in a frame or two; a change after a long rest (the
        // clock's tick) needs one frame to show it settled, a change after another more.
        if (changed) steadyFrames_ = atRest && !list.moving ? kSteadyAfterLoneChange : kSteadyFrames;
        if (changed || redraw_) {
            const double drawStart = emscripten_get_now();
            const bool lone = changed && atRest && !list.moving;
            PixelRect damage;
            const bool partial =
                lone && !redraw_ && loneChangesInARow_ < kMostLoneChangesInARow &&
                DamageBetween(lastDrawn_, list, app_.Device().screenWidth, app_.Device().screenHeight, damage);
            if (partial) renderer_.Render(ItemsTouching(list, damage), config_.background, &damage);
            else renderer_.Render(list, config_.background);
            loneChangesInARow_ = partial ? loneChangesInARow_ + 1 : 0;
            loneDrawn_ = lone;
            lastDrawn_ = list;
            canvasMs = emscripten_get_now() - drawStart;
            drew = true;
            redraw_ = false;
        }
        lastHash_ = list.hash;
        lastMoving_ = list.moving;
        if (config_.afterFrame) config_.afterFrame(list);
    });
    const double ms = emscripten_get_now() - start;
    ++stats_.frames;
    stats_.maxMs = std::max(stats_.maxMs, ms);
    if (drew) {
        ++stats_.drawn;
        stats_.drawnMs += ms;
        if (app_.Input().IsPressed()) {
            ++stats_.dragFrames;
            stats_.dragMs += ms;
            stats_.dragCanvasMs += canvasMs;
            stats_.dragMaxMs = std::max(stats_.dragMaxMs, ms);
        }
    }
}

bool WebFrameLoop::Idle(double now) const {
    return !lastMoving_ && !redraw_ && unchangedFrames_ >= steadyFrames_ && !app_.Input().IsPressed() &&
           app_.MainThread().PendingCount() == 0 && now - lastInput_ >= config_.idleAfterSeconds;
}

double WebFrameLoop::IdleSleep() const {
    const AppDue due = app_.NextDue();
    double sleep = std::min(static_cast<double>(config_.idleLongestSleepMs) / 1000, due.seconds);
    if (due.everyFrame) sleep = std::min(sleep, static_cast<double>(config_.idleWakeMs) / 1000);
    return std::max(sleep, 0.0);
}

void WebFrameLoop::Input() {
    // A resting loop's clock stands where its last frame left it: a frame first brings it up
    // to now, so that what the input starts is timed from now (a tap's press, say, not from
    // before the rest).
    if (plannedSleep_ > 0 && lastFrame_ >= 0 && !app_.QuitRequested()) Tick(Now());
    lastInput_ = Now();
    JsRequestFrame(0);
}

void WebFrameLoop::Pointer(int phase, Vec2 pixel) {
    Input();
    InputSystem& input = app_.Input();
    switch (phase) {
        case 0:
            if (!input.IsPressed()) input.PointerDown(pixel);
            break;
        case 1: input.PointerMove(pixel); break;
        default:
            if (input.IsPressed()) input.PointerUp(pixel);
            break;
    }
}

void WebFrameLoop::Resized(int width, int height, SafeInsets insets) {
    if (width <= 0 || height <= 0) return;
    app_.SetScreenSize(width, height);
    app_.Device().safeArea = SafeAreaOf(width, height, insets);
    redraw_ = true;
    Input();
}

void WebFrameLoop::Visible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    app_.Pause(!visible);
    app_.Focus(visible);
    // A hidden page may never be shown again (closed, or discarded by a phone).
    if (!visible) {
        const bool saved = app_.Prefs().Save();
        Log::Info(saved ? "Page hidden: the game pauses, its preferences are saved" : "Page hidden: the game pauses");
    } else {
        Log::Info("Page shown: the game goes on");
    }
    redraw_ = true;
    Input();
}

void WebFrameLoop::Focused(bool focused) {
    if (visible_) app_.Focus(focused);
    Input();
}

void WebFrameLoop::Key(const std::string& key) {
    Input();
    app_.Input().Key(key);
    redraw_ = true;
}

bool WebFrameLoop::CloseOpenWindow() { return EscapeCloser::CloseOpenWindow(app_, config_.escapeCloses); }

}  // namespace engine

// The page's events, called by the glue (engine/backends/web/page/glue.js).
extern "C" {

// One animation frame; the milliseconds until the next one is wanted, -1 for none.
EMSCRIPTEN_KEEPALIVE double sopa_frame() {
    auto* loop = engine::WebFrameLoop::Current();
    return loop ? loop->Tick(emscripten_get_now() / 1000.0) : -1;
}
EMSCRIPTEN_KEEPALIVE void sopa_pointer(int phase, float x, float y) {
    if (auto* loop = engine::WebFrameLoop::Current()) loop->Pointer(phase, {x, y});
}
EMSCRIPTEN_KEEPALIVE void sopa_resize(int width, int height, int top, int right, int bottom, int left) {
    if (auto* loop = engine::WebFrameLoop::Current()) loop->Resized(width, height, {top, right, bottom, left});
}
EMSCRIPTEN_KEEPALIVE void sopa_visible(int visible) {
    if (auto* loop = engine::WebFrameLoop::Current()) loop->Visible(visible != 0);
}
EMSCRIPTEN_KEEPALIVE void sopa_focus(int focused) {
    if (auto* loop = engine::WebFrameLoop::Current()) loop->Focused(focused != 0);
}
EMSCRIPTEN_KEEPALIVE void sopa_key(const char* key) {
    if (auto* loop = engine::WebFrameLoop::Current(); loop && key) loop->Key(key);
}
EMSCRIPTEN_KEEPALIVE void sopa_back() {
    if (auto* loop = engine::WebFrameLoop::Current()) {
        loop->Input();
        loop->CloseOpenWindow();
    }
}
// The frame times as JSON; `reset` starts them over after reading.
EMSCRIPTEN_KEEPALIVE const char* sopa_frame_stats(int reset) {
    static char json[256];
    auto* loop = engine::WebFrameLoop::Current();
    if (!loop) return "{}";
    const engine::WebFrameStats& s = loop->Stats();
    std::snprintf(json, sizeof json,
                  "{\"frames\":%lld,\"drawn\":%lld,\"meanMs\":%.3f,\"maxMs\":%.3f,\"dragFrames\":%lld,"
                  "\"dragMeanMs\":%.3f,\"dragMaxMs\":%.3f,\"dragCanvasMeanMs\":%.3f}",
                  s.frames, s.drawn, s.drawn ? s.drawnMs / static_cast<double>(s.drawn) : 0.0, s.maxMs, s.dragFrames,
                  s.dragFrames ? s.dragMs / static_cast<double>(s.dragFrames) : 0.0, s.dragMaxMs,
                  s.dragFrames ? s.dragCanvasMs / static_cast<double>(s.dragFrames) : 0.0);
    if (reset) loop->ResetStats();
    return json;
}
}
