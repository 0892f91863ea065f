#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/backends/draw/DrawListBuilder.h"
#include "engine/backends/web/WebCanvasRenderer.h"
#include "engine/core/Math.h"

namespace engine {

class App;

struct WebLoopConfig {
    // Escape presses the close button of the first of these windows that is open: pairs of
    // (window object, close button inside it), searched by name.
    std::vector<std::pair<std::string, std::string>> escapeCloses;
    Color background = Color::White();
    std::function<void(const DrawList&)> afterFrame;
};

// Frame times measured in the page (performance.now around a whole frame: the step, the
// draw list and its drawing), over all frames and over those drawn while a pointer is down.
struct WebFrameStats {
    long long frames = 0, drawn = 0, dragFrames = 0;
    double drawnMs = 0, maxMs = 0, dragMs = 0, dragMaxMs = 0;
    double dragCanvasMs = 0;  // of dragMs: the canvas calls alone
};

// The page's frame loop on requestAnimationFrame: each frame steps the app by the time that
// passed and draws when the picture changed. The page's pointer (mouse or one finger),
// resizes, visibility and focus arrive through the sopa_* functions the module exports; a
// hidden page pauses the app, loses focus and saves the preferences.
// Limits: one loop per page; a hidden page gets no frames (the browser stops them).
class WebFrameLoop {
public:
    WebFrameLoop(App& app, WebLoopConfig config);
    ~WebFrameLoop();
    WebFrameLoop(const WebFrameLoop&) = delete;
    WebFrameLoop& operator=(const WebFrameLoop&) = delete;

    // Starts the frames; returns at once (the browser calls back).
    void Start();
    void Frame(double seconds);

    void Pointer(int phase, Vec2 pixel);  // 0 down, 1 move, 2 up
    void Resized(int width, int height);
    void Visible(bool visible);
    void Focused(bool focused);
    bool CloseOpenWindow();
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
    WebFrameStats stats_;
};

}  // namespace engine
