/*
 * Drives the game frame by frame and decides which app the free accessors reach. The constructor
 * links the world to the scenes, scheduler, clock and platform and makes the new app current; the
 * destructor hands that role back to the newest app left. In between, Step moves the shared clock
 * on first, then runs queued jobs, scene loads, hooks, sequences, drawing and destruction in a
 * fixed order. SetScreenSize keeps the canvas scale that both coordinate conversions use.
 */
#include "engine/app/App.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/ClassWide.h"
#include "engine/services/Heartbeat.h"
#include "engine/services/Log.h"

namespace engine {

namespace {
App* current = nullptr;

// Every living app, oldest first; the newest is current.
std::vector<App*>& LivingApps() {
    static std::vector<App*> apps;
    return apps;
}

std::unique_ptr<PreferenceStore> OpenPrefs(const AppOptions& options) {
    if (options.prefsStorage) return std::make_unique<PreferenceStore>(options.prefsStorage());
    if (options.prefsFile.empty()) return std::make_unique<PreferenceStore>();
#ifdef SOPA_WEB
    Log::Error("Preferences: the page keeps no files (" + options.prefsFile + "); going on in memory");
    return std::make_unique<PreferenceStore>();
#else
    return std::make_unique<PreferenceStore>(options.prefsFile);
#endif
}
}  // namespace

App::App(AppOptions options, std::unique_ptr<Platform> platform)
    : options_(std::move(options)),
      platform_(std::move(platform)),
      scenes_(world_),
      scheduler_(clock_),
      input_(world_, [this](Vec2 pixel) { return ScreenToCanvas(pixel); }),
      prefs_(OpenPrefs(options_)),
      random_(options_.seed.value_or(Random::ClockSeed())),
      resources_(options_.assetsDir) {
    // The world is built before scenes_ and scheduler_, which follow it in member order, so it can
    // only be given them here in the body.
    world_.Connect(scenes_, scheduler_, clock_, *platform_);
    current = this;
    LivingApps().push_back(this);
    ClassWideRegistry::ResetAll();
    Heartbeat::MainLoop().SetBackground(false);
    SetScreenSize(options_.device.screenWidth, options_.device.screenHeight);
}

App::~App() {
    // The teardown hooks reach this app's services even when a newer app is current; after
    // it the newest app still living is current again.
    current = this;
    scheduler_.Clear();
    scenes_.UnloadAll();
    // Teardown hooks may have scheduled new calls during the unload; those must go before the
    // members they would reach.
    scheduler_.Clear();
    auto& living = LivingApps();
    std::erase(living, this);
    current = living.empty() ? nullptr : living.back();
}

App& App::Current() {
    if (!current) {
        std::fputs("engine: no app is running\n", stderr);
        std::abort();
    }
    return *current;
}

bool App::HasCurrent() { return current != nullptr; }

void App::Step() { Step(options_.frameSeconds, options_.frameSeconds); }

void App::Step(double gameSeconds, double realSeconds) { Step(gameSeconds, realSeconds, {}); }

void App::Step(double gameSeconds, double realSeconds, const std::function<void()>& draw) {
    ++clock_.frame;
    clock_.delta = gameSeconds;
    clock_.now += gameSeconds;
    clock_.real += realSeconds;
    world_.MarkLayoutDirty();
    mainThread_.RunPending();
    scenes_.AdvanceBackgroundLoads();
    world_.RunFirstFrameHooks();
    world_.RunFrameHooks();
    scheduler_.RunDueCalls();
    scheduler_.ResumeWaiting();
    if (draw) draw();
    scheduler_.ResumeEndOfFrame();
    world_.FlushDestroyed();
    scenes_.EndOfFrame();
    // A second pass, so that objects marked for destruction during scenes_.EndOfFrame() do not
    // linger into the next frame.
    world_.FlushDestroyed();
    Heartbeat::MainLoop().Beat();
}

void App::RunFor(double seconds) {
    // The tolerance absorbs rounding: 60 additions of 1/60 may end a hair under 1, and RunFor(1)
    // would then run a 61st frame.
    const double until = clock_.now + seconds - 1e-9;
    while (clock_.now < until) Step();
}

AppDue App::NextDue(double gameSecondsPerRealSecond) const {
    const SchedulerDue due = scheduler_.NextDue();
    AppDue next;
    next.seconds = due.realSeconds;
    // Game time is turned into real time: a call 2 game seconds away at rate 0.5 is 4 real seconds
    // off.
    if (gameSecondsPerRealSecond > 0) next.seconds = std::min(next.seconds, due.gameSeconds / gameSecondsPerRealSecond);
    else if (due.gameSeconds <= 0) next.seconds = 0;  // due already, whatever the rate
    next.everyFrame = due.everyFrame || mainThread_.PendingCount() > 0;
    return next;
}

void App::Quit() {
    quitRequested_ = true;
    prefs_->Save();
}

void App::Pause(bool paused) {
    Heartbeat::MainLoop().SetBackground(paused);
    world_.RunPause(paused);
}
void App::Focus(bool focused) { world_.RunFocus(focused); }
void App::LowMemory() { lowMemory.Raise(); }

void App::SetScreenSize(int width, int height) {
    options_.device.screenWidth = width;
    options_.device.screenHeight = height;
    const Vec2 reference = options_.referenceResolution;
    // The smaller ratio lets the whole reference area fit: 1080x1920 against 1080x2400 gives
    // min(1, 0.8) = 0.8 and a canvas of 1350x2400.
    canvasScale_ = std::min(static_cast<float>(width) / reference.x, static_cast<float>(height) / reference.y);
    // An empty screen would give 0, by which the rect below and ScreenToCanvas divide.
    if (canvasScale_ <= 0) canvasScale_ = 1;
    world_.SetCanvasRect({0, 0, width / canvasScale_, height / canvasScale_});
}

Vec2 App::ScreenToCanvas(Vec2 pixel) const {
    return {pixel.x / canvasScale_, (options_.device.screenHeight - pixel.y) / canvasScale_};
}

Vec2 App::CanvasToScreen(Vec2 canvas) const {
    return {canvas.x * canvasScale_, options_.device.screenHeight - canvas.y * canvasScale_};
}

void App::OpenLink(const std::string& url) {
    openedLinks_.push_back(url);
    platform_->OpenLink(url);
}

}  // namespace engine
