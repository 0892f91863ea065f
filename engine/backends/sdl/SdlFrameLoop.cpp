#include "engine/backends/sdl/SdlFrameLoop.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "engine/app/App.h"
#include "engine/app/EscapeCloser.h"
#include "engine/backends/draw/DrawDamage.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "engine/core/Object.h"
#include "engine/services/Heartbeat.h"
#include "engine/services/Log.h"
#include "engine/services/StartTrace.h"
#include "engine/services/SystemMemory.h"
#include "engine/ui/Button.h"

namespace engine {

namespace {
constexpr double kLongestFrame = 0.5;      // seconds; longer stalls do not jump the game ahead
constexpr int kSteadyFrames = 3;           // unchanged frames before the loop may sleep
constexpr int kSteadyAfterLoneChange = 1;  // the same after a lone change to a picture at rest
constexpr double kMemoryCheckSeconds = 1;  // the system's available memory is read at most this often
// A change to a picture at rest (a clock's tick) draws only the items that touch it; a whole
// frame after this many such in a row keeps the renderer's caches of the other items (freed
// after some frames without use) warm.
constexpr int kMostLoneChangesInARow = 60;

double Seconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

SdlFrameLoop::SdlFrameLoop(App& app, SdlWindow& window, SdlRenderer& renderer, FrameLoopConfig config)
    : app_(app), window_(window), renderer_(renderer), config_(std::move(config)) {
    lastInput_ = Seconds();
    Resized();
    // A job posted from another thread while the loop sleeps is run at once, not when the
    // sleep ends. Pushing an event is safe from any thread.
    const Uint32 wakeEvent = SDL_RegisterEvents(1);
    if (wakeEvent != static_cast<Uint32>(-1)) {
        app_.MainThread().SetWake([wakeEvent] {
            SDL_Event event{};
            event.type = wakeEvent;
            SDL_PushEvent(&event);
        });
    }
}

SdlFrameLoop::~SdlFrameLoop() {
    app_.MainThread().SetWake({});
    if (frame_) SDL_DestroyTexture(frame_);
}

void SdlFrameLoop::Draw(const DrawList& list, bool lone) {
    SDL_Renderer* sdl = window_.Renderer();
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(sdl, &width, &height);
    bool fresh = false;
    if (config_.partialRedraws && framesDrawn_ > 0 && (!frame_ || width != frameWidth_ || height != frameHeight_)) {
        if (frame_) SDL_DestroyTexture(frame_);
        frame_ = nullptr;
        if (SDL_RenderTargetSupported(sdl) && width > 0 && height > 0)
            frame_ = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
        // Copied one to one onto the window: no blending and no filtering, which lets a
        // software rasteriser copy the pixels instead of sampling them.
        if (frame_) SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
        if (frame_) SDL_SetTextureScaleMode(frame_, SDL_ScaleModeNearest);
        frameWidth_ = width, frameHeight_ = height;
        fresh = true;
    }
    if (!frame_) {
        renderer_.Render(list, config_.background);
        return;
    }
    PixelRect changed;
    const bool partial = !fresh && !redraw_ && (!lone || loneChangesInARow_ < kMostLoneChangesInARow) &&
                         DamageBetween(lastDrawn_, list, width, height, changed);
    SDL_Rect damage{changed.x, changed.y, changed.w, changed.h};
    // While things change frame after frame every item is drawn, clipped: all of them stay in
    // the caches.
    const bool fewItems = partial && lone;
    SDL_SetRenderTarget(sdl, frame_);
    if (fewItems) renderer_.Render(ItemsTouching(list, changed), config_.background, &damage);
    else renderer_.Render(list, config_.background, partial ? &damage : nullptr);
    SDL_SetRenderTarget(sdl, nullptr);
    SDL_RenderCopy(sdl, frame_, nullptr, nullptr);
    lastDrawn_ = list;
    partialFrames_ += partial;
    if (lone) loneChangesInARow_ = fewItems ? loneChangesInARow_ + 1 : 0;
}

void SdlFrameLoop::Resized() {
    int width = 0, height = 0;
    window_.PixelSize(width, height);
    if (width <= 0 || height <= 0) return;
    app_.SetScreenSize(width, height);
    app_.Device().safeArea = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    redraw_ = true;
}

Vec2 SdlFrameLoop::MousePixel(int x, int y) const {
    float rx = 1, ry = 1;
    window_.PixelRatio(rx, ry);
    return {static_cast<float>(x) * rx, static_cast<float>(y) * ry};
}

Vec2 SdlFrameLoop::FingerPixel(float x, float y) const {
    int width = 0, height = 0;
    window_.PixelSize(width, height);
    return {x * static_cast<float>(width), y * static_cast<float>(height)};
}

namespace {
// The name the input system knows a key by, or none for keys the game does not use. A held
// arrow repeats; a held Space, Enter or Tab does not.
const char* KeyName(const SDL_Keysym& key) {
    switch (key.sym) {
        case SDLK_TAB: return (key.mod & KMOD_SHIFT) ? "Shift+Tab" : "Tab";
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return "Enter";
        case SDLK_SPACE: return "Space";
        case SDLK_UP: return "Up";
        case SDLK_DOWN: return "Down";
        case SDLK_LEFT: return "Left";
        case SDLK_RIGHT: return "Right";
        default: return nullptr;
    }
}

bool IsArrowKey(std::string_view key) { return key == "Up" || key == "Down" || key == "Left" || key == "Right"; }
}  // namespace

bool SdlFrameLoop::CloseOpenWindow() { return EscapeCloser::CloseOpenWindow(app_, config_.escapeCloses); }

bool SdlFrameLoop::HandleEvent(const SDL_Event& event) {
    InputSystem& input = app_.Input();
    switch (event.type) {
        case SDL_QUIT: return false;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || fingerDown_) break;
            input.PointerDown(MousePixel(event.button.x, event.button.y));
            lastInput_ = Seconds();
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || fingerDown_) break;
            input.PointerMove(MousePixel(event.motion.x, event.motion.y));
            lastInput_ = Seconds();
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || fingerDown_) break;
            input.PointerUp(MousePixel(event.button.x, event.button.y));
            lastInput_ = Seconds();
            break;
        // One finger at a time drives the pointer; the shared selection admits one drag.
        case SDL_FINGERDOWN:
            if (fingerDown_ || input.IsPressed()) break;
            fingerDown_ = true;
            finger_ = event.tfinger.fingerId;
            input.PointerDown(FingerPixel(event.tfinger.x, event.tfinger.y));
            lastInput_ = Seconds();
            break;
        case SDL_FINGERMOTION:
            if (!fingerDown_ || event.tfinger.fingerId != finger_) break;
            input.PointerMove(FingerPixel(event.tfinger.x, event.tfinger.y));
            lastInput_ = Seconds();
            break;
        case SDL_FINGERUP:
            if (!fingerDown_ || event.tfinger.fingerId != finger_) break;
            fingerDown_ = false;
            input.PointerUp(FingerPixel(event.tfinger.x, event.tfinger.y));
            lastInput_ = Seconds();
            break;
        case SDL_KEYDOWN:
            if (!event.key.repeat &&
                (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.scancode == SDL_SCANCODE_AC_BACK))
                CloseOpenWindow();
            else if (const char* key = KeyName(event.key.keysym); key && (!event.key.repeat || IsArrowKey(key)))
                input.Key(key);
            redraw_ = true;
            lastInput_ = Seconds();
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED: Resized(); break;
                case SDL_WINDOWEVENT_EXPOSED: redraw_ = true; break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: app_.Focus(true); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: app_.Focus(false); break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    if (!paused_) app_.Pause(paused_ = true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    if (paused_) app_.Pause(paused_ = false);
                    redraw_ = true;
                    break;
                default: break;
            }
            lastInput_ = Seconds();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            if (!paused_) app_.Pause(paused_ = true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            if (paused_) app_.Pause(paused_ = false);
            break;
        case SDL_APP_LOWMEMORY: app_.LowMemory(); break;
        // What textures held is gone: draw everything again.
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            renderer_.Shapes().Clear();
            redraw_ = true;
            break;
        default: break;
    }
    return true;
}

bool SdlFrameLoop::Frame(double seconds) {
    bool drew = false;
    app_.Step(seconds, seconds, [&] {
        const DrawList list = builder_.Build(app_);
        const bool changed = list.hash != lastHash_ || list.moving || lastMoving_;
        const bool atRest = unchangedFrames_ >= steadyFrames_ && !lastMoving_;
        unchangedFrames_ = changed ? 0 : unchangedFrames_ + 1;
        // What follows a change settles in a frame or two (a label refitted to new text). A
        // change after a long rest, a clock's tick, needs one frame to show it settled; the
        // first change after another, or the end of a movement, more.
        if (changed) steadyFrames_ = atRest && !list.moving ? kSteadyAfterLoneChange : kSteadyFrames;
        if (changed || redraw_) {
            const double drawStart = Seconds();
            if (!framesDrawn_) StartTrace::Mark("stepped");
            Draw(list, changed && atRest);
            if (!framesDrawn_) StartTrace::Mark("drawn");
            SDL_RenderPresent(window_.Renderer());
            if (!framesDrawn_) StartTrace::Mark("presented");
            drawSeconds_ += Seconds() - drawStart;
            if (++framesDrawn_ == 1 && config_.firstFrameShown) config_.firstFrameShown();
            drew = true;
            redraw_ = false;
        }
        lastHash_ = list.hash;
        lastMoving_ = list.moving;
        if (config_.afterFrame) config_.afterFrame(list);
    });
    ++framesRun_;
    return drew;
}

void SdlFrameLoop::WatchSystemMemory(double now) {
    if (now - lastMemoryCheck_ < kMemoryCheckSeconds) return;
    lastMemoryCheck_ = now;
    const auto memory = SystemMemory::Read();
    const bool low = memory && memory->IsLow();
    // Told once when memory runs short, again only after it recovered.
    if (low && !memoryLow_) {
        Log::Warning("System memory is low: " + std::to_string(memory->availableKb / 1024) + " MB available of " +
                     std::to_string(memory->totalKb / 1024) + " MB");
        app_.LowMemory();
    }
    memoryLow_ = low;
}

bool SdlFrameLoop::Idle(double now) const {
    return !lastMoving_ && !redraw_ && unchangedFrames_ >= steadyFrames_ && !app_.Input().IsPressed() &&
           now - lastInput_ >= config_.idleAfterSeconds;
}

double SdlFrameLoop::IdleSleep() const {
    const AppDue due = app_.NextDue(config_.timeScale);
    double sleep = std::min(static_cast<double>(config_.idleLongestSleepMs) / 1000, due.seconds);
    if (due.everyFrame) sleep = std::min(sleep, static_cast<double>(config_.idleWakeMs) / 1000);
    return std::max(sleep, 0.0);
}

void SdlFrameLoop::Run() {
    const double frameBudget = 1.0 / std::max(30, window_.RefreshRate());
    double last = Seconds();
    bool running = true;
    while (running && !app_.QuitRequested()) {
        SDL_Event event;
        double slept = 0;
        bool woken = false;
        if (Idle(Seconds())) {
            // Asleep because nothing moves: waiting on purpose, not a stalled frame. Rounded
            // up to whole milliseconds, so that what is due is due when the loop wakes.
            IdleScope asleep;
            const double from = Seconds();
            const int ms = static_cast<int>(std::ceil(IdleSleep() * 1000));
            woken = SDL_WaitEventTimeout(&event, ms);
            slept = Seconds() - from;
        }
        if (woken) {
            // An event that ends a rest finds the game's clock where the last frame left it: a
            // frame first brings it up to now, so that what the event starts is timed from now
            // (a tap's press, say, not from before the rest).
            const double now = Seconds();
            Frame((std::clamp(now - last - slept, 0.0, kLongestFrame) + slept) * config_.timeScale);
            last = now;
            slept = 0;
            running = HandleEvent(event);
        }
        while (running && SDL_PollEvent(&event)) running = HandleEvent(event);
        if (!running) break;
        const double start = Seconds();
        // A sleep counts in full (the game's clock keeps up with a long one); only the rest of
        // the time since the last frame is held to a frame's longest step.
        const double awake = std::clamp(start - last - slept, 0.0, kLongestFrame);
        Frame((awake + slept) * config_.timeScale);
        last = start;
        // Where vsync is missing (or the frame was not drawn), keep to the display's rate.
        const double spent = Seconds() - start;
        if (spent < frameBudget && !Idle(Seconds())) {
            IdleScope pacing;
            SDL_Delay(static_cast<Uint32>((frameBudget - spent) * 1000));
        }
        WatchSystemMemory(Seconds());
    }
    if (framesDrawn_ > 0) {
        char mean[32];
        std::snprintf(mean, sizeof mean, "%.2f", 1000 * drawSeconds_ / static_cast<double>(framesDrawn_));
        Log::Info("Frames: " + std::to_string(framesRun_) + " run, " + std::to_string(framesDrawn_) + " drawn, " +
                  mean + " ms a drawing");
    }
    app_.Quit();
}

}  // namespace engine
