#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Platform.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/sequences/Scheduler.h"
#include "engine/services/Clock.h"
#include "engine/services/Device.h"
#include "engine/services/MainThreadQueue.h"
#include "engine/services/Random.h"
#include "engine/services/Resources.h"

namespace engine {

struct AppOptions {
    double frameSeconds = 1.0 / 60.0;   // game time of one frame in Step()
    std::optional<std::uint32_t> seed;  // random seed; from the clock when absent
    std::string prefsFile;              // SQLite file; in memory when empty
    // Where the preferences are kept instead of a file (the browser's local storage).
    std::function<std::unique_ptr<PreferenceStorage>()> prefsStorage;
    std::string assetsDir = "assets";
    DeviceInfo device;
    Vec2 referenceResolution{1080, 2400};  // the canvas the UI is laid out for
};

// What the app has due next, for a loop that sleeps while nothing on screen moves.
struct AppDue {
    double seconds = SchedulerDue::kNever;  // real seconds until the earliest scheduled call or timed wait
    // Something is looked at every frame (a sequence waiting for a frame or a condition, a job
    // waiting for the main thread): a sleeping loop should still run a frame now and then.
    bool everyFrame = false;
};

// The running app: owns the world, the scenes, the clocks and every service. One app is
// current at a time; starting a new one resets the game's class-wide fields.
class App {
public:
    App(AppOptions options, std::unique_ptr<Platform> platform);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    static App& Current();
    static bool HasCurrent();

    // One frame of `frameSeconds` (or the given game and real time).
    void Step();
    void Step(double gameSeconds, double realSeconds);
    // The same, with `draw` run after the frame hooks and sequences, before the end of frame.
    void Step(double gameSeconds, double realSeconds, const std::function<void()>& draw);
    // Frames until `seconds` more game time has passed.
    void RunFor(double seconds);
    // What is due next, with game time running `gameSecondsPerRealSecond` times as fast as
    // real time (game-time waits never come due when it is zero).
    AppDue NextDue(double gameSecondsPerRealSecond = 1) const;
    // Saves the preferences, as an app exit does.
    void Quit();
    bool QuitRequested() const { return quitRequested_; }

    // Application notifications.
    void Pause(bool paused);
    void Focus(bool focused);
    void LowMemory();
    Event<> lowMemory;

    // The screen in pixels and the canvas that covers it.
    void SetScreenSize(int width, int height);
    float CanvasScale() const { return canvasScale_; }
    Vec2 ScreenToCanvas(Vec2 pixel) const;
    Vec2 CanvasToScreen(Vec2 canvas) const;

    World& GetWorld() { return world_; }
    SceneManager& Scenes() { return scenes_; }
    Scheduler& Sequences() { return scheduler_; }
    InputSystem& Input() { return input_; }
    PreferenceStore& Prefs() { return *prefs_; }
    const Clock& Time() const { return clock_; }
    Random& Rng() { return random_; }
    MainThreadQueue& MainThread() { return mainThread_; }
    const Resources& GetResources() const { return resources_; }
    TemplateLibrary& Templates() { return templates_; }
    DeviceInfo& Device() { return options_.device; }
    Platform& GetPlatform() { return *platform_; }
    const AppOptions& Options() const { return options_; }

    // Animations kept to fades: the drawing leaves out sway, spin and falling.
    void SetReducedMotion(bool on) { reducedMotion_ = on; }
    bool ReducedMotion() const { return reducedMotion_; }

    // Links handed to the platform, in order (tests and the runner read them).
    const std::vector<std::string>& OpenedLinks() const { return openedLinks_; }
    void OpenLink(const std::string& url);

private:
    AppOptions options_;
    std::unique_ptr<Platform> platform_;
    Clock clock_;
    World world_;
    SceneManager scenes_;
    Scheduler scheduler_;
    InputSystem input_;
    std::unique_ptr<PreferenceStore> prefs_;
    Random random_;
    MainThreadQueue mainThread_;
    Resources resources_;
    TemplateLibrary templates_;
    std::vector<std::string> openedLinks_;
    float canvasScale_ = 1;
    bool quitRequested_ = false;
    bool reducedMotion_ = false;
};

// Short ways to the current app's services.
inline SceneManager& Scenes() { return App::Current().Scenes(); }
inline PreferenceStore& Prefs() { return App::Current().Prefs(); }
inline const Clock& Time() { return App::Current().Time(); }
inline Random& Rng() { return App::Current().Rng(); }
inline DeviceInfo& Device() { return App::Current().Device(); }
inline Object* Find(const std::string& name) { return App::Current().Scenes().FindActive(name); }
// A root of the current app's active scene made from `what` (see Instantiate in Template.h).
inline Object* Instantiate(const Template& what, std::nullptr_t) { return Instantiate(what, App::Current().Scenes()); }

}  // namespace engine
