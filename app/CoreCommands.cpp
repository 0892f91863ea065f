/*
 * Registers the general commands of the headless runner: running frames, finding and pressing
 * objects, pointer input, preferences and the app's lifecycle. Most are plain functions with one
 * signature, which AddCoreCommands wraps into handlers bound to the app; one-word actions go
 * through Bare instead. A handler returns false when the command is malformed, while a missing
 * object or label is reported in the log or the output and still returns true.
 */
#include "app/CoreCommands.h"

#include <ostream>
#include <set>
#include <string>

#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "engine/core/Object.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

namespace app {

namespace {

using Out = std::ostream;

// The most one step or wait command runs: a typo such as "wait 1e9" would otherwise hold the
// runner for good.
constexpr int kMaxFrames = 10'000'000;
// One day, 86400 seconds. Step and Wait refuse larger requests outright instead of shortening
// them.
constexpr double kMaxWaitSeconds = 24 * 60 * 60;
static_assert(kMaxFrames == 10'000'000 && kMaxWaitSeconds == 86400, "the usage texts below name these limits");

// The label on the object or, failing that, on the first of its descendants that has one.
const engine::TextLabelBase* LabelOf(const engine::Object& object) {
    if (auto* label = object.GetComponent<engine::TextLabelBase>()) return label;
    // Searches depth first: a label deep under the first child is found before one on the second
    // child itself.
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        if (auto* label = LabelOf(*object.Child(i))) return label;
    return nullptr;
}

bool Step(engine::App& app, const CommandLine& c, Out&) {
    int frames = 1;
    // A bare "step" runs one frame, and "step 0" is valid and runs none. Int has to come before
    // the range tests, since it fills `frames`.
    if (c.Size() > 2 || (c.Size() == 2 && (!c.Int(1, frames) || frames < 0 || frames > kMaxFrames))) return false;
    for (int i = 0; i < frames; ++i) app.Step();
    return true;
}

bool Wait(engine::App& app, const CommandLine& c, Out&) {
    double seconds = 0;
    if (c.Size() != 2 || !c.Number(1, seconds) || seconds < 0 || seconds > kMaxWaitSeconds) return false;
    app.RunFor(seconds);
    return true;
}

bool SceneName(engine::App& app, const CommandLine& c, Out& out) {
    if (c.Size() != 1) return false;
    out << app.Scenes().ActiveName() << '\n';
    return true;
}

bool Exists(engine::App& app, const CommandLine& c, Out& out) {
    if (c.Size() != 2) return false;
    out << (app.Scenes().FindActive(c[1]) ? "yes" : "no") << '\n';
    return true;
}

bool Text(engine::App& app, const CommandLine& c, Out& out) {
    if (c.Size() != 2) return false;
    engine::Object* object = app.Scenes().FindActive(c[1]);
    const engine::TextLabelBase* label = object ? LabelOf(*object) : nullptr;
    // An absent object and an object without a label end in the same message, so use exists to
    // tell them apart.
    if (label) out << label->Text() << '\n';
    else engine::Log::Error("No label on an active object called " + c[1]);
    return true;
}

bool Press(engine::App& app, const CommandLine& c, Out&) {
    if (c.Size() != 2) return false;
    engine::Object* object = app.Scenes().FindActive(c[1]);
    auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
    if (!button) engine::Log::Error("No button on an active object called " + c[1]);
    else if (!button->Press()) engine::Log::Warning("The button " + c[1] + " is not interactable");
    return true;
}

bool Pointer(engine::App& app, const CommandLine& c, Out&) {
    double x = 0, y = 0;
    // Both numbers are read before the verb is looked at, so even "up" needs coordinates.
    if (c.Size() != 4 || !c.Number(2, x) || !c.Number(3, y)) return false;
    const engine::Vec2 at{static_cast<float>(x), static_cast<float>(y)};
    if (c[1] == "down") app.Input().PointerDown(at);
    else if (c[1] == "move") app.Input().PointerMove(at);
    else if (c[1] == "up") app.Input().PointerUp(at);
    else return false;
    return true;
}

bool PrefGet(engine::PreferenceStore& prefs, const std::string& key, Out& out) {
    // The kind is asked first so that a missing key prints "(none)" and cannot be taken for a
    // stored 0 or an empty string.
    switch (prefs.KindOf(key)) {
        case engine::PreferenceStore::Kind::Missing: out << "(none)\n"; break;
        case engine::PreferenceStore::Kind::Int: out << prefs.GetInt(key) << '\n'; break;
        case engine::PreferenceStore::Kind::String: out << prefs.GetString(key) << '\n'; break;
    }
    return true;
}

// Neither set nor delete calls Save; a script does that with "pref save".
bool PrefSet(engine::PreferenceStore& prefs, const CommandLine& c) {
    // From here on c[2], c[3] and c[4] exist, for both kinds of value.
    if (c.Size() < 5) return false;
    if (c[3] == "int") {
        int value = 0;
        if (c.Size() != 5 || !c.Int(4, value)) return false;
        prefs.SetInt(c[2], value);
        return true;
    }
    if (c[3] != "string") return false;
    // The value is the rest of the line, so it may hold spaces. An int, by contrast, must be
    // exactly one word.
    prefs.SetString(c[2], c.RestFrom(4));
    return true;
}

bool Pref(engine::App& app, const CommandLine& c, Out& out) {
    engine::PreferenceStore& prefs = app.Prefs();
    // A bare "pref" gives an empty verb, which matches no branch and ends as malformed.
    const std::string verb = c.Size() >= 2 ? c[1] : "";
    if (verb == "save" && c.Size() == 2) {
        prefs.Save();
        return true;
    }
    if (verb == "get" && c.Size() == 3) return PrefGet(prefs, c[2], out);
    if (verb == "delete" && c.Size() == 3) {
        prefs.DeleteKey(c[2]);
        return true;
    }
    return verb == "set" && PrefSet(prefs, c);
}

// The names of the active objects of `object`'s subtree that carry a button or a label,
// each name once, in the order of the tree.
void NamesWithControls(const engine::Object& object, std::set<std::string>& seen, Out& out) {
    // Leaving here skips the whole subtree, so an active button under an inactive parent is not
    // listed.
    if (!object.ActiveSelf() || object.IsPendingDestroy()) return;
    const bool control = object.GetComponent<engine::Button>() || object.GetComponent<engine::TextLabelBase>();
    // insert reports true only for a new name. An object whose name was already printed adds no
    // line, but its children are still visited.
    if (control && seen.insert(object.Name()).second) out << object.Name() << '\n';
    for (std::size_t i = 0; i < object.ChildCount(); ++i) NamesWithControls(*object.Child(i), seen, out);
}

bool Objects(engine::App& app, const CommandLine& c, Out& out) {
    if (c.Size() != 1) return false;
    // Shared by both scenes, so a name in the active scene is not repeated for the persistent one.
    std::set<std::string> seen;
    // There may be no active scene, which the test of `scene` in the loop condition covers; the
    // persistent one is always there.
    for (const engine::Scene* scene : {app.Scenes().Active(), &app.Scenes().Persistent()})
        for (std::size_t i = 0; scene && i < scene->RootCount(); ++i) NamesWithControls(*scene->Root(i), seen, out);
    return true;
}

bool Focus(engine::App& app, const CommandLine& c, Out&) {
    if (c.Size() != 2 || (c[1] != "on" && c[1] != "off")) return false;
    app.Focus(c[1] == "on");
    return true;
}

// A command of one word that calls `act`.
HeadlessRunner::Handler Bare(std::function<void()> act) {
    // The action is moved into the handler, which then owns it and can run it after Bare has
    // returned.
    return [act = std::move(act)](const CommandLine& c, Out&) {
        if (c.Size() != 1) return false;
        act();
        return true;
    };
}

}  // namespace

// The handlers keep references to the app, and quit keeps one to the runner, so both have to stay
// in place for as long as commands can run.
void AddCoreCommands(HeadlessRunner& runner, engine::App& app) {
    using Command = bool (*)(engine::App&, const CommandLine&, Out&);
    auto add = [&runner, &app](const char* name, const char* usage, Command command) {
        // `command` is captured by value because it is a parameter of `add` and is gone once that
        // call returns.
        runner.Add(name, usage, [&app, command](const CommandLine& c, Out& out) { return command(app, c, out); });
    };
    // The usage names the limits, as a malformed command prints it.
    add("step", "step [N], N frames from 0 to 10000000", Step);
    add("wait", "wait S, S seconds from 0 to 86400", Wait);
    add("scene", "scene", SceneName);
    add("exists", "exists NAME", Exists);
    add("text", "text NAME", Text);
    add("press", "press NAME", Press);
    add("pointer", "pointer down|move|up X Y", Pointer);
    add("pref", "pref get KEY | pref set KEY int V | pref set KEY string V | pref delete KEY | pref save", Pref);
    add("focus", "focus on|off", Focus);
    add("objects", "objects", Objects);
    runner.Add("pause", "pause", Bare([&app] { app.Pause(true); }));
    runner.Add("resume", "resume", Bare([&app] { app.Pause(false); }));
    runner.Add("lowmemory", "lowmemory", Bare([&app] { app.LowMemory(); }));
    runner.Add("help", "help", [](const CommandLine& c, Out& out) {
        if (c.Size() != 1) return false;
        out << HelpText();
        return true;
    });
    // The app and the runner are told separately: Quit goes to the app first, then Stop to the
    // runner that is carrying out this command.
    runner.Add("quit", "quit", Bare([&app, &runner] {
                   app.Quit();
                   runner.Stop();
               }));
}

}  // namespace app
