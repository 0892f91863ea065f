/*
 * Keeps the lowest time of each board size in the preference store. RecordBoardTime reads the old
 * value through ReadBestTime and writes only when there is none or the new time is lower.
 */
#include "game/puzzle/BestTimes.h"

#include "engine/prefs/PreferenceStore.h"
#include "engine/services/Log.h"
#include "game/puzzle/BoardSizes.h"

namespace puzzle {

std::string BestTimeKey(int levelIndex) { return std::string("sopa_best_seconds_") + BoardSizeOf(levelIndex).name; }

std::optional<int> ReadBestTime(engine::PreferenceStore& store, int levelIndex) {
    const std::string key = BestTimeKey(levelIndex);
    const engine::PreferenceStore::Kind kind = store.KindOf(key);
    if (kind == engine::PreferenceStore::Kind::Missing) return std::nullopt;
    if (kind == engine::PreferenceStore::Kind::Int) {
        // 0 is a valid time; a negative number falls through to the warning.
        const int value = store.GetInt(key);
        if (value >= 0) return value;
    }
    engine::Log::Warning("The stored best time " + key + " is damaged; it reads as none");
    return std::nullopt;
}

BoardTime RecordBoardTime(engine::PreferenceStore& store, int levelIndex, int seconds) {
    BoardTime result;
    result.seconds = seconds;
    const std::optional<int> before = ReadBestTime(store, levelIndex);
    result.newBest = before && seconds < *before;
    // A damaged value was read as none, so it is overwritten here. With 95 stored, 90 is saved as
    // a new best, while another 95 changes nothing.
    if (!before || seconds < *before) {
        store.SetInt(BestTimeKey(levelIndex), seconds);
        store.Save();
        result.best = seconds;
    } else {
        result.best = before;
    }
    return result;
}

}  // namespace puzzle
