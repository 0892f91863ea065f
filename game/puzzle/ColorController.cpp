/*
 * Shuffles the palette's positions rather than the colours themselves and steps through that list:
 * actualIndex points into colorIndexes, whose entry points into colors. The static CurrentColor
 * lets callers ask without holding the instance.
 */
#include "game/puzzle/ColorController.h"

#include <numeric>

#include "engine/app/App.h"
#include "engine/core/Object.h"
#include "engine/services/Log.h"
#include "game/puzzle/InsertionShuffle.h"

void ColorController::OnCreate() {
    if (colors.empty()) engine::Log::Warning("The colour cycle has no colours; lines are drawn white");
    if (!Instance->Get()) {
        Instance = engine::Ref<ColorController>(this);
        GetObject().SurviveSceneChanges();
    } else if (Instance->Get() != this) {
        engine::Destroy(&GetObject());
    }
    SetColorIndexes();
    actualIndex = 0;
}

void ColorController::OnDestroy() {
    // A destroyed duplicate must not clear the reference to the live instance.
    if (Instance->Get() == this) Instance->Reset();
}

engine::Color ColorController::GetActualColor() const {
    if (colorIndexes.empty()) return engine::Color::White();
    const auto index = static_cast<std::size_t>(colorIndexes[static_cast<std::size_t>(actualIndex)]);
    // `colors` is public and can change after the shuffle, so a position outside it falls back to
    // white.
    return index < colors.size() ? colors[index] : engine::Color::White();
}

void ColorController::SetNextColor() {
    ++actualIndex;
    // With three colours the index goes 0, 1, 2, then 3 wraps to 0 and draws a new cycle; an empty
    // palette keeps it at 0.
    if (actualIndex >= static_cast<std::int32_t>(colorIndexes.size())) {
        actualIndex = 0;
        SetColorIndexes();
    }
}

engine::Color ColorController::CurrentColor() {
    if (ColorController* controller = Instance->Get()) return controller->GetActualColor();
    return engine::Color::White();
}

void ColorController::SetColorIndexes() {
    std::vector<std::int32_t> indexes(colors.size());
    std::iota(indexes.begin(), indexes.end(), 0);
    colorIndexes = puzzle::InsertionShuffle(std::move(indexes), engine::Rng());
}
