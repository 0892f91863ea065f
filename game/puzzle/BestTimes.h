#pragma once

#include <optional>
#include <string>

namespace engine {
class PreferenceStore;
}

// The best time of each board size, in whole seconds as the clock shows them, kept in the
// preference store under keys of the game's own.
namespace puzzle {

// "sopa_best_seconds_" and the size's name ("sopa_best_seconds_9x9").
std::string BestTimeKey(int levelIndex);
// The stored best; none when absent, and none (with one warning) when damaged: a string, or a
// number below 0.
std::optional<int> ReadBestTime(engine::PreferenceStore& store, int levelIndex);

struct BoardTime {
    int seconds = 0;
    std::optional<int> best;  // the best after this board
    bool newBest = false;     // this board beat a stored best
};
// Compares a finished board's time with the best of its size; stores (and saves) it when it
// is the first or a better one. The first time of a size sets the best but is no new best.
BoardTime RecordBoardTime(engine::PreferenceStore& store, int levelIndex, int seconds);

}  // namespace puzzle
