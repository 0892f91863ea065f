/*
 * Records the finished board's time first, then fills the labels and rows from what the record
 * returns and from whether the clock is shown, and plays one of two sounds.
 */
#include "game/puzzle/CelebrationCard.h"

#include <cmath>

#include "engine/app/App.h"
#include "game/puzzle/BestTimes.h"
#include "game/puzzle/PlayOptions.h"
#include "game/puzzle/ShellAccess.h"
#include "game/puzzle/SoupGenerator.h"
#include "game/puzzle/TimerDisplay.h"

namespace {
// The clock shows whole seconds; a sum of frame times a hair below one must not lose it.
constexpr double kWholeSecondTolerance = 1e-6;

std::string ClockText(long long seconds) { return puzzle::MinutesField(seconds) + ":" + puzzle::SecondsField(seconds); }

void SetShown(const engine::Ref<engine::Object>& object, bool shown) {
    if (engine::Object* o = object.Get()) o->SetActive(shown);
}
}  // namespace

void CelebrationCard::Show(double seconds) {
    // The tolerance is added before the floor: 59.9999999 gives 60, while 59.5 still gives 59. A
    // negative time counts as 0.
    const int whole = static_cast<int>(std::floor(std::max(0.0, seconds) + kWholeSecondTolerance));
    const puzzle::BoardTime time = puzzle::RecordBoardTime(engine::Prefs(), SoupGenerator::LevelIndex(), whole);
    const bool clock = puzzle::ClockShown();
    // With the clock hidden, a new best shows no extra part and takes the ordinary sound.
    const bool newBestShown = clock && time.newBest;
    if (engine::TextLabel* label = timeText.Get()) label->SetText(ClockText(time.seconds));
    if (engine::TextLabel* label = bestText.Get()) label->SetText(time.best ? ClockText(*time.best) : "");
    SetShown(timeRow, clock);
    SetShown(bestRow, clock && !newBestShown);
    SetShown(newBest, newBestShown);
    puzzle::PlayEffect(newBestShown ? &AudioManager::bestTimeAudio : &AudioManager::celebracionAudio);
}
