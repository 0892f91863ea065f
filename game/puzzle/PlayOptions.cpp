#include "game/puzzle/PlayOptions.h"

#include <optional>

#include "engine/app/App.h"
#include "engine/core/ClassWide.h"
#include "engine/services/Log.h"

namespace puzzle {

namespace {
// Read from the store once a run (a damaged value warns once), then kept here.
engine::ClassWide<std::optional<bool>> calmOn{};
engine::ClassWide<std::optional<bool>> clockShown{};

// A stored switch: 0 or 1; anything else (a string, another number) reads as absent, with a
// warning, and the default holds.
bool ReadSwitch(const char* key, bool fallback) {
    engine::PreferenceStore& store = engine::Prefs();
    switch (store.KindOf(key)) {
        case engine::PreferenceStore::Kind::Missing: return fallback;
        case engine::PreferenceStore::Kind::Int: {
            const int value = store.GetInt(key);
            if (value == 0 || value == 1) return value == 1;
            break;
        }
        case engine::PreferenceStore::Kind::String: break;
    }
    engine::Log::Warning(std::string("The stored switch ") + key + " is damaged; it reads as not set");
    return fallback;
}

void WriteSwitch(const char* key, bool on) {
    engine::PreferenceStore& store = engine::Prefs();
    store.SetInt(key, on ? 1 : 0);
    store.Save();
}
}  // namespace

bool CalmOn() {
    if (!calmOn.Get()) calmOn = ReadSwitch(kCalmKey, engine::Device().prefersReducedMotion);
    return *calmOn.Get();
}
bool ClockShown() {
    if (!clockShown.Get()) clockShown = ReadSwitch(kClockShownKey, true);
    return *clockShown.Get();
}

void SetCalm(bool on) {
    WriteSwitch(kCalmKey, on);
    calmOn = on;
    ApplyCalm();
}
void SetClockShown(bool shown) {
    WriteSwitch(kClockShownKey, shown);
    clockShown = shown;
}

void ApplyCalm() { engine::App::Current().SetReducedMotion(CalmOn()); }

}  // namespace puzzle
