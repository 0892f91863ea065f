#include "engine/backends/web/WebFrameLoop.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>

#include "engine/app/App.h"
#include "engine/app/EscapeCloser.h"
#include "engine/core/Object.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"

namespace engine {

namespace {
constexpr double kLongestFrame = 0.5;  // seconds; longer stalls do not jump the game ahead
WebFrameLoop* current = nullptr;

// clang-format off
EM_JS(void, JsAttach, (), { SopaGlue.attach(); });
// clang-format on

void OneFrame() {
    if (!current) return;
    const double now = emscripten_get_now() / 1000.0;
    static double last = now;
    current->Frame(std::clamp(now - last, 0.0, kLongestFrame));
    last = now;
}
}  // namespace

WebFrameLoop::WebFrameLoop(App& app, WebLoopConfig config) : app_(app), config_(std::move(config)) { current = this; }

WebFrameLoop::~WebFrameLoop() {
    if (current == this) current = nullptr;
}

WebFrameLoop* WebFrameLoop::Current() { return current; }

void WebFrameLoop::Start() {
    JsAttach();
    // 0 frames a second: the browser's animation frames. Returns at once (no simulated loop).
    emscripten_set_main_loop(&OneFrame, 0, 0);
}

void WebFrameLoop::Frame(double seconds) {
    const double start = emscripten_get_now();
    bool drew = false;
    double canvasMs = 0;
    app_.Step(seconds, seconds, [&] {
        const DrawList list = builder_.Build(app_);
        if (list.hash != lastHash_ || list.moving || lastMoving_ || redraw_) {
            const double drawStart = emscripten_get_now();
            renderer_.Render(list, config_.background);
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
    if (app_.QuitRequested()) {
        emscripten_cancel_main_loop();
        app_.Quit();
    }
}

void WebFrameLoop::Pointer(int phase, Vec2 pixel) {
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

void WebFrameLoop::Resized(int width, int height) {
    if (width <= 0 || height <= 0) return;
    app_.SetScreenSize(width, height);
    app_.Device().safeArea = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    redraw_ = true;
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
}

void WebFrameLoop::Focused(bool focused) {
    if (visible_) app_.Focus(focused);
}

void WebFrameLoop::Key(const std::string& key) {
    app_.Input().Key(key);
    redraw_ = true;
}

bool WebFrameLoop::CloseOpenWindow() { return EscapeCloser::CloseOpenWindow(app_, config_.escapeCloses); }

}  // namespace engine

// The page's events, called by the glue (engine/backends/web/page/glue.js).
extern "C" {

EMSCRIPTEN_KEEPALIVE void sopa_pointer(int phase, float x, float y) {
    if (auto* loop = engine::WebFrameLoop::Current()) loop->Pointer(phase, {x, y});
}
EMSCRIPTEN_KEEPALIVE void sopa_resize(int width, int height) {
    if (auto* loop = engine::WebFrameLoop::Current()) loop->Resized(width, height);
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
    if (auto* loop = engine::WebFrameLoop::Current()) loop->CloseOpenWindow();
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
